#pragma once
// The backend side of a headless bot run: log in with this device's id, play, then upload the
// match's statistics and report the rewards.
//
//   HeadlessSession session(world, {url, dataDirectory, seedDirectory});
//   if (!session.LogIn().IsSuccess) ...
//   ... play the match ...
//   Response upload = session.UploadMatch(player.RoundStats, round, bosses, seconds);
//   std::cout << HeadlessSession::DescribeRewards(upload);
//
// The session owns the backend client and the credential store and installs them in
// PlayFabInterface for its lifetime. The preference store (device id, player id) is the app's:
// set it in Utility::PlatformServices first. LogIn and UploadMatch block: they run the world's
// service pump (only its main-thread queue, no frame) until the answer arrives or the timeout ends.

#include <filesystem>
#include <memory>
#include <string>

#include "online/PlayFabInterface.h"

namespace engine {
class World;
}  // namespace engine

namespace QuarnSoftware::Dunmarch::Social::Playfab {

struct HeadlessSessionConfig {
    // Empty: the backend embedded in the process; else "http://HOST:PORT".
    std::string backendUrl;
    // Holds the embedded backend's database ("backend.db") and the credentials ("credentials.json").
    std::filesystem::path dataDirectory;
    // The embedded backend's seed data.
    std::filesystem::path seedDirectory;
    // Real seconds to wait for one answer.
    double timeoutSeconds = 30.0;
};

class BackendSession;

class HeadlessSession {
public:
    using Response = PlayFabInterface::Response;

    HeadlessSession(engine::World& world, HeadlessSessionConfig config);
    ~HeadlessSession();
    HeadlessSession(const HeadlessSession&) = delete;
    HeadlessSession& operator=(const HeadlessSession&) = delete;

    // PlayFabInterface::Initialize: the device login and the revision pin.
    Response LogIn();
    // Reads the account's statistics into GlobalGameVariables::PlayerStats and logs the non-zero ones
    // ("Player statistics: BasicZombieKills 57, GrapevineClassicPlays 1").
    Response ReadStatistics();
    // One match's statistics, up to StatsUpload::MAX_ATTEMPTS attempts under one new match id. On
    // success ResponseData holds the std::vector<RewardsResponse>; each reward is logged.
    Response UploadMatch(const PlayFabInterface::PlayerStats& roundStats, int levelsCompleted,
                         int bossesKilled, int roundSeconds);

    // "Rewards: none" or "Rewards: GP 60 (level 2), Unlock 0 (level 3)"; "failed: " and the failure's
    // text (or "refused") for a failed upload.
    static std::string DescribeRewards(const Response& upload);
    // "none" or the non-zero statistics, by name.
    static std::string DescribeStatistics(const Models::PlayerStats& stats);

private:
    Response Await(const std::function<void(PlayFabInterface::Callback)>& start);

    engine::World& m_World;
    HeadlessSessionConfig m_Config;
    std::unique_ptr<BackendSession> m_Backend;
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
