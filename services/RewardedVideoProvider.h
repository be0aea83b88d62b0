#pragma once
// The rewarded-video advertising service's stand-in. A world system: add it with
// world.AddSystem<services::RewardedVideoProvider>(world.Time(), settings) and find it with
// world.GetSystem<services::RewardedVideoProvider>().
//
// Call order: Initialize(gameId) once, AddListener, then Show(placementId) per video. Every
// notification reaches the listeners in the service pump of a later frame, never inside a call:
//   Initialize          -> OnAdReady(placement) for each placement, when the settings say ready
//   Show                -> OnAdStarted, then durationSeconds of game time later OnAdFinished with
//                          the configured outcome, then OnAdReady again (the next video is loaded)
//   Show refused        -> OnAdError(why): not initialised, unknown placement, not ready, or a
//                          video already showing
// In headless runs the outcome, duration and readiness are settings (SetSettings may change them
// between videos). Listeners are not owned; remove one before it goes away.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameTime.h"
#include "engine/core/WorldSystem.h"

namespace services {

// How a shown video ended.
enum class AdFinishState { Finished, Skipped, Failed };

// "FINISHED", "SKIPPED", "FAILED".
const char* AdFinishStateName(AdFinishState state);

class RewardedVideoListener {
public:
    virtual ~RewardedVideoListener() = default;
    virtual void OnAdReady(const std::string& placementId) = 0;
    virtual void OnAdError(const std::string& message) = 0;
    virtual void OnAdStarted(const std::string& placementId) = 0;
    virtual void OnAdFinished(const std::string& placementId, AdFinishState result) = 0;
};

struct RewardedVideoSettings {
    // The placements that can show videos.
    std::vector<std::string> placements{"rewardedVideo"};
    // Whether a video is loaded and can be shown.
    bool ready = true;
    // How every video ends.
    AdFinishState outcome = AdFinishState::Finished;
    // Game seconds from start to finish; never less than one frame.
    float durationSeconds = 1.0f;

    // {"placements": [...], "ready": bool, "outcome": "Finished"|"Skipped"|"Failed",
    // "durationSeconds": number}; absent members keep their defaults, bad ones are logged and
    // keep them too.
    static RewardedVideoSettings FromJson(const nlohmann::json& settings);
};

class RewardedVideoProvider final : public engine::WorldSystem {
public:
    explicit RewardedVideoProvider(const engine::GameTime& time, RewardedVideoSettings settings = {});

    // The advertising service's game identifier; a second call is ignored.
    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized() const { return m_Initialized; }
    const std::string& GameId() const { return m_GameId; }

    void AddListener(RewardedVideoListener& listener);
    void RemoveListener(RewardedVideoListener& listener);

    bool IsReady(const std::string& placementId) const;
    void Show(const std::string& placementId);
    // A video has started and not finished yet.
    bool IsShowing() const { return m_Showing; }

    const RewardedVideoSettings& Settings() const { return m_Settings; }
    void SetSettings(RewardedVideoSettings settings) { m_Settings = std::move(settings); }

    void PumpServices() override;

private:
    enum class Kind { Ready, Error, Started, Finished };
    struct Notification {
        Kind kind;
        std::string text;  // the placement, or the error message
        AdFinishState result = AdFinishState::Finished;
    };

    bool IsPlacement(const std::string& placementId) const;
    void AnnounceReady();
    void Deliver(const Notification& notification);

    const engine::GameTime& m_Time;
    RewardedVideoSettings m_Settings;
    std::string m_GameId;
    bool m_Initialized = false;
    bool m_Showing = false;
    std::string m_ShowingPlacement;
    double m_FinishAt = 0;
    std::vector<Notification> m_Queue;
    std::vector<RewardedVideoListener*> m_Listeners;
};

}  // namespace services
