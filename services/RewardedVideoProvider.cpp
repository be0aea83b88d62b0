/*
 * Plays out rewarded videos on game time without showing anything, telling listeners through a
 * queue. Initialize and Show only change state and queue notifications; PumpServices ends a video
 * that is due, then empties the queue through Deliver. A video runs from Show, which sets
 * m_Showing, through the delivery of its start, which fixes m_FinishAt, to the pump that finds
 * this time reached. Time moves a video on only when PumpServices is called.
 */
#include "services/RewardedVideoProvider.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace services {

const char* AdFinishStateName(AdFinishState state) {
    switch (state) {
        case AdFinishState::Finished:
            return "FINISHED";
        case AdFinishState::Skipped:
            return "SKIPPED";
        case AdFinishState::Failed:
            return "FAILED";
    }
    // Reached only by a value outside the enum, for instance one made by a cast.
    return "FAILED";
}

namespace {

// Matches the exact spelling, case included, and leaves outcome untouched when nothing fits, so
// the caller's default stays.
void ReadOutcome(const nlohmann::json& value, AdFinishState& outcome) {
    static const std::pair<const char*, AdFinishState> names[] = {{"Finished", AdFinishState::Finished},
                                                                  {"Skipped", AdFinishState::Skipped},
                                                                  {"Failed", AdFinishState::Failed}};
    for (const auto& [name, state] : names) {
        // The type is tested first because get<std::string> throws on any other JSON type.
        if (value.is_string() && value.get<std::string>() == name) {
            outcome = state;
            return;
        }
    }
    engine::Log::Warning("Ad settings: \"outcome\" must be Finished, Skipped or Failed, not " + value.dump());
}

}  // namespace

// Each member is checked by itself, so one bad value costs only that setting and the others still
// apply.
RewardedVideoSettings RewardedVideoSettings::FromJson(const nlohmann::json& settings) {
    RewardedVideoSettings result;
    if (!settings.is_object()) {
        engine::Log::Warning("Ad settings are not a JSON object; using the defaults");
        return result;
    }
    if (auto it = settings.find("placements"); it != settings.end()) {
        // One element that is not a text rejects the whole list. An empty array passes and leaves
        // no placements, so every Show is then refused as unknown.
        if (it->is_array() &&
            std::all_of(it->begin(), it->end(), [](const auto& p) { return p.is_string(); })) {
            result.placements = it->get<std::vector<std::string>>();
        } else {
            engine::Log::Warning("Ad settings: \"placements\" must be an array of texts");
        }
    }
    if (auto it = settings.find("ready"); it != settings.end()) {
        if (it->is_boolean())
            result.ready = it->get<bool>();
        else
            engine::Log::Warning("Ad settings: \"ready\" must be a boolean");
    }
    if (auto it = settings.find("outcome"); it != settings.end())
        ReadOutcome(*it, result.outcome);
    if (auto it = settings.find("durationSeconds"); it != settings.end()) {
        if (it->is_number() && it->get<double>() >= 0)
            result.durationSeconds = it->get<float>();
        else
            engine::Log::Warning("Ad settings: \"durationSeconds\" must be a number of at least 0");
    }
    return result;
}

// Keeps a reference to time, which must outlive the provider.
RewardedVideoProvider::RewardedVideoProvider(const engine::GameTime& time, RewardedVideoSettings settings)
    : m_Time(time), m_Settings(std::move(settings)) {}

void RewardedVideoProvider::Initialize(const std::string& gameId, bool testMode) {
    if (m_Initialized)
        return;
    m_Initialized = true;
    m_GameId = gameId;
    engine::Log::Info("Rewarded videos initialised for game " + gameId + (testMode ? " (test mode)" : ""));
    AnnounceReady();
}

// Adding a listener twice has no effect, so it hears each notification once.
void RewardedVideoProvider::AddListener(RewardedVideoListener& listener) {
    if (std::find(m_Listeners.begin(), m_Listeners.end(), &listener) == m_Listeners.end())
        m_Listeners.push_back(&listener);
}

void RewardedVideoProvider::RemoveListener(RewardedVideoListener& listener) {
    m_Listeners.erase(std::remove(m_Listeners.begin(), m_Listeners.end(), &listener), m_Listeners.end());
}

bool RewardedVideoProvider::IsPlacement(const std::string& placementId) const {
    return std::find(m_Settings.placements.begin(), m_Settings.placements.end(), placementId) !=
           m_Settings.placements.end();
}

bool RewardedVideoProvider::IsReady(const std::string& placementId) const {
    return m_Initialized && !m_Showing && m_Settings.ready && IsPlacement(placementId);
}

// Queues one notification per placement, all or none, as readiness is a single setting for all of
// them.
void RewardedVideoProvider::AnnounceReady() {
    if (!m_Settings.ready)
        return;
    for (const std::string& placement : m_Settings.placements)
        m_Queue.push_back({Kind::Ready, placement});
}

void RewardedVideoProvider::Show(const std::string& placementId) {
    // The checks run in a fixed order and the first that applies gives the message: before
    // Initialize, an unknown placement is still reported as not initialized.
    std::string refusal;
    if (!m_Initialized) {
        refusal = "The advertising service is not initialized";
    } else if (!IsPlacement(placementId)) {
        refusal = "Unknown placement " + placementId;
    } else if (m_Showing) {
        refusal = "A video is already showing";
    } else if (!m_Settings.ready) {
        refusal = "Placement " + placementId + " is not ready";
    }
    if (!refusal.empty()) {
        m_Queue.push_back({Kind::Error, refusal});
        return;
    }
    // Set now rather than when the start is delivered, so a second Show before the next pump is
    // refused.
    m_Showing = true;
    m_ShowingPlacement = placementId;
    // Counted from the frame the start is delivered in.
    m_FinishAt = -1;
    m_Queue.push_back({Kind::Started, placementId});
}

void RewardedVideoProvider::PumpServices() {
    // A negative m_FinishAt means the start is still queued. This check comes before the
    // deliveries, so even a video of 0 seconds finishes in a later pump than the one that started
    // it.
    if (m_Showing && m_FinishAt >= 0 && m_Time.NowPrecise() >= m_FinishAt) {
        m_Showing = false;
        m_Queue.push_back({Kind::Finished, m_ShowingPlacement, m_Settings.outcome});
        // Queued after the finish, so listeners hear of the ended video before the next one is
        // ready. m_Showing is already false, so a listener may call Show from OnAdFinished.
        AnnounceReady();
    }
    std::vector<Notification> due;
    // Listeners may call Show while being told, which adds to m_Queue. Taking the queue out first
    // keeps the loop's iterators valid and leaves such additions for the next pump.
    due.swap(m_Queue);
    for (const Notification& notification : due) {
        // With a start delivered at 10.0 and a duration of 1, the video ends in the first pump at
        // 11.0 or later. SetSettings does not check the duration, so the max is needed: -1 at time
        // 0.5 would give -0.5, which reads as not started, and the video would never end.
        if (notification.kind == Kind::Started)
            m_FinishAt = m_Time.NowPrecise() + std::max(m_Settings.durationSeconds, 0.0f);
        Deliver(notification);
    }
}

void RewardedVideoProvider::Deliver(const Notification& notification) {
    // A listener may add or remove listeners while it is told; each one still registered hears it.
    std::vector<RewardedVideoListener*> listeners = m_Listeners;
    for (RewardedVideoListener* listener : listeners) {
        // A listener removed during this round may already be destroyed, so its pointer is
        // compared but not called. One added during the round is not in the copy and hears from
        // the next notification on.
        if (std::find(m_Listeners.begin(), m_Listeners.end(), listener) == m_Listeners.end())
            continue;
        switch (notification.kind) {
            case Kind::Ready:
                listener->OnAdReady(notification.text);
                break;
            case Kind::Error:
                listener->OnAdError(notification.text);
                break;
            case Kind::Started:
                listener->OnAdStarted(notification.text);
                break;
            case Kind::Finished:
                listener->OnAdFinished(notification.text, notification.result);
                break;
        }
    }
}

}  // namespace services
