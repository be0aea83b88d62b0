/*
 * Ties a component's lifetime to the application's focus event: creation subscribes and keeps the
 * token, destruction gives the token back, and a gain of focus in between leads to a token check
 * if an authentication context is held.
 */
#include "online/PlayFabSessionResumer.h"

#include "core/GlobalGameVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Application.h"
#include "online/PlayFabInterface.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

const engine::TypeInfo& PlayFabSessionResumer::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PlayFabSessionResumer, engine::Component>("PlayFabSessionResumer",
                                                                                [](auto&) {});
    return type;
}

void PlayFabSessionResumer::OnCreate() {
    GetWorld().DontDestroyOnLoad(GetGameObject());
    // The subscriber holds a handle instead of a raw this, so a notification that arrives after
    // the component is gone finds null and does nothing.
    engine::Handle<PlayFabSessionResumer> self(this);
    m_FocusToken = engine::Application::Of(GetWorld()).OnFocusChanged.Subscribe([self](bool hasFocus) {
        if (PlayFabSessionResumer* resumer = self.Get())
            resumer->OnApplicationFocus(hasFocus);
    });
}

void PlayFabSessionResumer::OnDestroyed() {
    engine::Application* application = GetWorld().GetSystem<engine::Application>();
    // The application system can already be gone at shutdown, and token 0 means that nothing was
    // subscribed.
    if (application && m_FocusToken != 0)
        application->OnFocusChanged.Unsubscribe(m_FocusToken);
    m_FocusToken = 0;
}

void PlayFabSessionResumer::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && Utility::GlobalGameVariables::Instance().AuthenticationContext)
        PlayFabInterface::CheckToken(nullptr);
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
