#pragma once
// The social-login panel of the main menu. There is no working social login: linking only warns a
// player whose device still carries the social-login flag, and every other operation of the panel
// does nothing (the facade's social logins always fail).

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Button.h"
#include "ui_toolkit/MenuController.h"
#include "ui_toolkit/Page.h"

namespace QuarnSoftware::Dunmarch::Social {

class FacebookInitializer : public engine::Component {
    DUNMARCH_COMPONENT(FacebookInitializer)
public:
    // success; never raised.
    using OnLoginComplete = engine::Event<bool>;

    engine::Handle<QuarnSoftware::UI::Utility::MenuController> MainMenu;
    engine::Handle<engine::Button> Button;
    engine::SceneEvent OnLogInComplete;
    engine::SceneEvent OnLogOutComplete;
    engine::Handle<QuarnSoftware::UI::Utility::Page> WarnAboutUnlinkingModal;
    OnLoginComplete OnLoginCompleted;

    // Logs whether this is a social-login user and, for one, pushes the unlinking warning.
    void TryLinkAccount();
};

}  // namespace QuarnSoftware::Dunmarch::Social
