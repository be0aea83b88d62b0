/*
 * Handles the account-link button of the social panel, whose one effect is a warning page.
 * TryLinkAccount reads the social-login flag, stops for a player without it, and otherwise pushes
 * the modal bound in the scene onto the menu's page stack.
 */
#include "online/FacebookInitializer.h"

#include "core/Utils.h"
#include "engine/base/Log.h"

namespace QuarnSoftware::Dunmarch::Social {

const engine::TypeInfo& FacebookInitializer::StaticType() {
    using F = FacebookInitializer;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<F, engine::Component>("FacebookInitializer", [](auto& t) {
            // These names are the keys that scene data binds to. OnLoginCompleted is not among
            // them, so a scene cannot connect to it.
            t.Field("MainMenu", &F::MainMenu)
                .Field("Button", &F::Button)
                .Field("OnLogInComplete", &F::OnLogInComplete)
                .Field("OnLogOutComplete", &F::OnLogOutComplete)
                .Field("WarnAboutUnlinkingModal", &F::WarnAboutUnlinkingModal)
                .Method("TryLinkAccount", &F::TryLinkAccount);
        });
    return type;
}

void FacebookInitializer::TryLinkAccount() {
    bool socialUser = Utility::Utils::IsFacebookUser();
    engine::Log::Info(std::string("Try Link account. Is facebook user?: ") + (socialUser ? "True" : "False"));
    if (!socialUser)
        return;
    QuarnSoftware::UI::Utility::MenuController* menu = MainMenu.Get();
    QuarnSoftware::UI::Utility::Page* modal = WarnAboutUnlinkingModal.Get();
    // Both handles come from the scene and may be unset, so both are checked before the modal is
    // dereferenced.
    if (!menu || !modal) {
        engine::Log::Error("FacebookInitializer needs its MainMenu and WarnAboutUnlinkingModal to warn");
        return;
    }
    menu->PushPage(*modal);
}

}  // namespace QuarnSoftware::Dunmarch::Social
