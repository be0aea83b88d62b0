#pragma once
// Shows rewarded videos (one player per scene) and turns each request into one OnAdClosed event:
// a free video of the daily allowance is spent on the server instead of showing one; otherwise the
// advertising service shows the placement and the backend hears when it starts and how it ended.
// OnAdClosed(type, Completed) is raised only after the backend answered, so the balances the server
// granted are already applied. An advertising error while a video was asked for closes it as not
// completed, so no caller waits for ever.

#include <string>

#include "core/AdType.h"
#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "services/RewardedVideoProvider.h"

namespace QuarnSoftware::Dunmarch::UI::IAP {

class VideoAdPlayer : public engine::Component, public services::RewardedVideoListener {
    DUNMARCH_COMPONENT(VideoAdPlayer)
public:
    using AdType = Model::API::AdType;
    using WatchedAd = engine::Event<AdType, bool>;

    static constexpr const char* DUPLICATE_PLAYER_ERROR =
        "Only 1 video ad player in scene is supported. Likely duplicate messages will be sent to PlayFab!";

    WatchedAd OnAdClosed;
    // The type of the video being shown; a new request replaces it.
    AdType watchType = AdType::GENERIC;

    void ShowAd(AdType type);

    void OnAdReady(const std::string& placementId) override;
    void OnAdError(const std::string& message) override;
    void OnAdStarted(const std::string& placementId) override;
    void OnAdFinished(const std::string& placementId, services::AdFinishState result) override;

protected:
    void OnStart() override;
    void OnDestroyed() override;

private:
    void SpendFreeVideo(AdType type);
    void Close(AdType type, bool completed);

    services::RewardedVideoProvider* m_Provider = nullptr;
    // A video was asked of the advertising service and has not ended.
    bool m_AwaitingVideo = false;
};

}  // namespace QuarnSoftware::Dunmarch::UI::IAP
