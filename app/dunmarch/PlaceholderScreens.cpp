/*
 * Registers a component that, when it starts, schedules one delayed call that loads "MainMenu"
 * through its world's scenes.
 */
#include "PlaceholderScreens.h"

#include "engine/core/World.h"

namespace dunmarch_app {

const engine::TypeInfo& PlaceholderTutorial::StaticType() {
    // Built on the first call and shared by later ones; "Duration" is the name the field is
    // registered under.
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<PlaceholderTutorial, engine::Component>(
        "PlaceholderTutorial", [](auto& t) { t.Field("Duration", &PlaceholderTutorial::Duration); });
    return type;
}

void PlaceholderTutorial::OnStart() {
    Invoke("EndTutorial", Duration, [this] { GetWorld().Scenes().LoadScene("MainMenu"); });
}

void RegisterPlaceholderTypes() {
    engine::TypeRegistry::Global().Add<PlaceholderTutorial>();
}

}  // namespace dunmarch_app
