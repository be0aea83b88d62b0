/*
 * Drives the online backend from a run without a screen by turning its callback calls into
 * blocking ones. The constructor creates the BackendSession that the calls go through, and LogIn
 * comes before the other requests. Each request passes through Await, which pumps the world's
 * main-thread queue until the callback has stored a response or the time is up. The two Describe
 * functions turn results into the text that is logged.
 */
#include "online/HeadlessSession.h"

#include <chrono>
#include <optional>
#include <thread>

#include "core/GlobalGameVariables.h"
#include "engine/base/Guid.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/jobs/MainThreadQueue.h"
#include "online/BackendSession.h"
#include "online/StatsUpload.h"
#include "services/BackendClient.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

// m_Config is initialized from the moved parameter, so the body reads m_Config and no longer
// config.
HeadlessSession::HeadlessSession(engine::World& world, HeadlessSessionConfig config)
    : m_World(world), m_Config(std::move(config)) {
    // Inline: an embedded request is answered before Call returns, so a run is deterministic.
    m_Backend = std::make_unique<BackendSession>(
        m_World, BackendSessionConfig{m_Config.backendUrl, m_Config.dataDirectory, m_Config.seedDirectory,
                                      services::InProcessTransport::Dispatch::Inline});
}

// Defined here, where BackendSession is a complete type; the header only declares it, and
// unique_ptr needs the full type to delete it.
HeadlessSession::~HeadlessSession() = default;

HeadlessSession::Response HeadlessSession::Await(
    const std::function<void(PlayFabInterface::Callback)>& start) {
    // The slot is shared with the callback, so an answer that arrives after the timeout still
    // writes to live memory instead of a dead stack frame.
    auto answer = std::make_shared<std::optional<Response>>();
    start([answer](const Response& response) { *answer = response; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(m_Config.timeoutSeconds);
    while (!answer->has_value()) {
        // Work that ran may have delivered the answer, so the loop tests the slot again before it
        // looks at the clock. An answer already queued therefore wins over an expired deadline,
        // and even a timeout of 0 gets one drain.
        if (m_World.MainThread().Drain() > 0)
            continue;
        if (std::chrono::steady_clock::now() >= deadline)
            return PlayFabInterface::Failure("No answer from the backend within " +
                                             std::to_string(int(m_Config.timeoutSeconds)) + " s");
        // Only an HTTP backend gets here: its answers come from its own threads.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // The first star reaches the optional, the second the response in it.
    return **answer;
}

HeadlessSession::Response HeadlessSession::LogIn() {
    Response response =
        Await([](PlayFabInterface::Callback done) { PlayFabInterface::Initialize(std::move(done)); });
    if (response.IsSuccess) {
        // The player id is read after success only, since the login is what supplies it.
        engine::Log::Info("Headless session logged in as " + m_Backend->Client().PlayFabId());
    } else {
        engine::Log::Error("Headless session could not log in: " + response.ErrorMessage.Message);
    }
    return response;
}

HeadlessSession::Response HeadlessSession::ReadStatistics() {
    Response response =
        Await([](PlayFabInterface::Callback done) { PlayFabInterface::GetStats(std::move(done)); });
    if (response.IsSuccess) {
        // The response itself is not used for the values: GetStats has put them into the global
        // PlayerStats by the time its callback reports success.
        engine::Log::Info("Player statistics: " +
                          DescribeStatistics(Utility::GlobalGameVariables::Instance().PlayerStats));
    } else {
        engine::Log::Error("Could not read the player statistics: " + response.ErrorMessage.Message);
    }
    return response;
}

HeadlessSession::Response HeadlessSession::UploadMatch(const PlayFabInterface::PlayerStats& roundStats,
                                                       int levelsCompleted, int bossesKilled,
                                                       int roundSeconds) {
    StatsUpload::StatValues values =
        StatsUpload::BuildStatValues(roundStats, levelsCompleted, bossesKilled, roundSeconds);
    // Created once, outside the attempts, so that each retry names the same match.
    std::string matchId = engine::NewGuid();
    // Capturing by reference is enough, because Await calls this function before it returns and
    // the locals outlive that call.
    Response response = Await([&](PlayFabInterface::Callback done) {
        StatsUpload::UploadWithRetries(values, matchId, StatsUpload::MAX_ATTEMPTS, std::move(done));
    });
    engine::Log::Write(response.IsSuccess ? engine::LogLevel::Info : engine::LogLevel::Error,
                       "Match upload: " + DescribeRewards(response));
    return response;
}

std::string HeadlessSession::DescribeRewards(const Response& upload) {
    if (!upload.IsSuccess) {
        // A failure without text still gets a readable reason: "failed: refused".
        std::string message = upload.ErrorMessage.Message.empty() ? "refused" : upload.ErrorMessage.Message;
        return "failed: " + message;
    }
    // The pointer form of any_cast gives null for another or an empty payload instead of throwing,
    // so a success without a reward list reads as "none".
    const auto* rewards = std::any_cast<std::vector<PlayFabInterface::RewardsResponse>>(&upload.ResponseData);
    if (!rewards || rewards->empty())
        return "Rewards: none";
    std::string text = "Rewards: ";
    for (std::size_t i = 0; i < rewards->size(); ++i) {
        const auto& reward = (*rewards)[i];
        text += (i ? ", " : "") + reward.Type + " " + std::to_string(reward.Amount) + " (level " +
                std::to_string(reward.Level) + ")";
    }
    return text;
}

std::string HeadlessSession::DescribeStatistics(const Models::PlayerStats& stats) {
    engine::WriteContext context;
    // Goes through the field table rather than the members, so a statistic added to that table
    // shows up here without a change.
    const nlohmann::json values = Models::PlayerStats::StaticType().Write(&stats, context);
    std::string text;
    for (const auto& [name, value] : values.items()) {
        // Skips fractions, texts and nested values as well as zeros: kills 57, plays 0 and a ratio
        // of 1.5 give just "kills 57".
        if (!value.is_number_integer() || value.get<long long>() == 0)
            continue;
        text += (text.empty() ? "" : ", ") + name + " " + value.dump();
    }
    return text.empty() ? "none" : text;
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
