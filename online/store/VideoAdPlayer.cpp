/*
 * Carries each ShowAd request to an OnAdClosed event, either through the server when a free video
 * is left or through the provider's listener callbacks. The provider's callbacks carry no ad type,
 * so watchType remembers it between Show and the callbacks, while m_AwaitingVideo tells an error
 * that ends a request from one that arrives at another time. OnStart has to find the provider
 * first; without one, only the free path can complete.
 */
#include "online/store/VideoAdPlayer.h"

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "match/WhileAlive.h"
#include "online/PlayFabInterface.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

using Social::Playfab::PlayFabInterface;
using Utility::Constants;
using Utility::GlobalGameVariables;

const engine::TypeInfo& VideoAdPlayer::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<VideoAdPlayer, engine::Component>(
        "VideoAdPlayer", [](auto& t) { t.Field("watchType", &VideoAdPlayer::watchType); });
    return type;
}

void VideoAdPlayer::OnStart() {
    // The count includes this player, so a limit of 1 means it is alone. A second player is only
    // logged; it still registers as a listener below.
    if (GetWorld().FindObjectsOfType<VideoAdPlayer>().size() > 1)
        engine::Log::Error(DUPLICATE_PLAYER_ERROR);
    m_Provider = GetWorld().GetSystem<services::RewardedVideoProvider>();
    if (m_Provider)
        m_Provider->AddListener(*this);
}

void VideoAdPlayer::OnDestroyed() {
    // The provider was given a reference to this component, so it has to be taken back before the
    // component goes away.
    if (m_Provider)
        m_Provider->RemoveListener(*this);
    m_Provider = nullptr;
}

void VideoAdPlayer::ShowAd(AdType type) {
    watchType = type;
    // The allowance is tested before the provider, so with 1 free video left and no advertising
    // service the first request still goes to the server and the second closes as not completed.
    if (GlobalGameVariables::Instance().FreeVideoAllowance > 0) {
        SpendFreeVideo(type);
        return;
    }
    if (!m_Provider) {
        engine::Log::Error("Error showing ad: no advertising service");
        Close(type, false);
        return;
    }
    // Set before Show, so that an error reported from inside that call already counts as the end
    // of this request.
    m_AwaitingVideo = true;
    m_Provider->Show(Constants::REWARDED_VIDEO_PLACEMENT_ID);
}

// The server grants what a finished video of this type grants; the event waits for its answer so
// that the grant (a challenge token, a doubled collection) is in place when a subscriber acts on it.
void VideoAdPlayer::SpendFreeVideo(AdType type) {
    // Lowered before the request goes out, so another ShowAd made before the answer sees the
    // smaller count.
    GlobalGameVariables::Instance().FreeVideoAllowance -= 1;
    // The type is captured by value: a later ShowAd may overwrite watchType before this answer
    // arrives.
    PlayFabInterface::SubtractVideoToken(
        type, WhileAlive(*this, [type](VideoAdPlayer& self, const PlayFabInterface::Response& response) {
            self.Close(type, response.IsSuccess);
        }));
}

void VideoAdPlayer::Close(AdType type, bool completed) {
    OnAdClosed.Invoke(type, completed);
}

void VideoAdPlayer::OnAdReady(const std::string& placementId) {
    engine::Log::Info("Ad " + placementId + " ready");
}

void VideoAdPlayer::OnAdError(const std::string& message) {
    engine::Log::Error("Error showing ad: " + message);
    if (!m_AwaitingVideo)
        return;
    m_AwaitingVideo = false;
    Close(watchType, false);
}

void VideoAdPlayer::OnAdStarted(const std::string& placementId) {
    PlayFabInterface::LogAdStarted(placementId, watchType);
}

void VideoAdPlayer::OnAdFinished(const std::string& placementId, services::AdFinishState result) {
    m_AwaitingVideo = false;
    bool finished = result == services::AdFinishState::Finished;
    if (!finished) {
        engine::Log::Warning(std::string("Ad ended with not FINISHED state: ") +
                             services::AdFinishStateName(result) + ". No reward.");
    }
    // Copied now, because watchType may belong to a newer request by the time the backend answers.
    // That answer only decides when the event is raised; completed comes from the provider's end
    // state alone.
    AdType type = watchType;
    PlayFabInterface::LogAdCompleted(
        placementId, finished,
        WhileAlive(*this, [type, finished](VideoAdPlayer& self, const PlayFabInterface::Response&) {
            self.Close(type, finished);
        }));
}

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
