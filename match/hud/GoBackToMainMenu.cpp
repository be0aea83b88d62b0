/*
 * Starts an asynchronous load of the main menu and fades in a spinner, with the method and the
 * spinner registered by name in the type information.
 */
#include "match/hud/GoBackToMainMenu.h"

#include "core/Constants.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "ui_toolkit/AnimatorTriggers.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& GoBackToMainMenu::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<GoBackToMainMenu, engine::Component>("GoBackToMainMenu", [](auto& t) {
            t.Field("LoadingSpinner", &GoBackToMainMenu::LoadingSpinner)
                .Method("LoadMainMenu", &GoBackToMainMenu::LoadMainMenu);
        });
    return type;
}

void GoBackToMainMenu::LoadMainMenu() {
    // The call only starts the load, so the spinner's trigger is set while it is under way.
    GetWorld().Scenes().LoadSceneAsync(Utility::Constants::LEVEL_MAIN_MENU);
    QuarnSoftware::UI::Utility::SetTrigger(LoadingSpinner, "FadeIn");
}

}  // namespace QuarnSoftware::Dunmarch::UI
