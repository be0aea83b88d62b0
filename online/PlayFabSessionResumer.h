#pragma once
// Renews an expired backend session when the application comes back to the foreground: with a
// session present, regaining focus runs PlayFabInterface::CheckToken without a callback, which logs
// in again only when the backend reports the session as expired.
//
// Its object is kept across scene loads. There is no duplicate check: a second resumer stays as
// well, and each asks on its own.

#include "engine/base/Event.h"
#include "engine/core/Component.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

class PlayFabSessionResumer : public engine::Component {
    DUNMARCH_COMPONENT(PlayFabSessionResumer)
public:
    // The platform's focus notification (also raised by engine::Application::OnFocusChanged).
    void OnApplicationFocus(bool hasFocus);

protected:
    void OnCreate() override;
    void OnDestroyed() override;

private:
    engine::EventToken m_FocusToken = 0;
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
