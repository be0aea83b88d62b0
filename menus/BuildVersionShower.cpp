/*
 * Writes the version label once, at start, from the application's version and the build number.
 */
#include "menus/BuildVersionShower.h"

#include "core/Constants.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& BuildVersionShower::StaticType() {
    // The field table is empty because Text is looked up in OnStart and not set by a scene.
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<BuildVersionShower, engine::Component>(
        "BuildVersionShower", [](auto&) {});
    return type;
}

void BuildVersionShower::OnStart() {
    Text = GetGameObject().GetComponent<engine::Text>();
    if (engine::Text* label = Text.Get()) {
        // Version 1.4 with build 27 reads "Version: 1.4.27". A later change of BUILD_VERSION does
        // not reach the label.
        label->SetText("Version: " + engine::Application::Of(GetWorld()).Version() + "." +
                       Utility::Constants::BUILD_VERSION);
    }
}

}  // namespace QuarnSoftware::Dunmarch::UI
