#include "PlaceholderScreens.h"

#include "core/Utils.h"
#include "engine/core/World.h"

namespace dunmarch_app {

const engine::TypeInfo& PlaceholderTutorial::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<PlaceholderTutorial, engine::Component>(
        "PlaceholderTutorial", [](auto& t) { t.Field("Duration", &PlaceholderTutorial::Duration); });
    return type;
}

const engine::TypeInfo& PlaceholderMainMenu::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<PlaceholderMainMenu, engine::Component>(
        "PlaceholderMainMenu", [](auto&) {});
    return type;
}

void PlaceholderTutorial::OnStart() {
    Invoke("EndTutorial", Duration, [this] { GetWorld().Scenes().LoadScene("MainMenu"); });
}

void PlaceholderMainMenu::OnStart() { QuarnSoftware::Dunmarch::Utility::Utils::SetNotFirstRun(); }

void RegisterPlaceholderTypes() {
    engine::TypeRegistry::Global().Add<PlaceholderTutorial>();
    engine::TypeRegistry::Global().Add<PlaceholderMainMenu>();
}

}  // namespace dunmarch_app
