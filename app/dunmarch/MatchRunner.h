#pragma once
// A bot run of one match: stands in for the menus (logs in, writes the level selection into the game
// state, switches the game to the gamepad and loads the level scene), lets the bot play every frame,
// watches the match through the game's own state, ends the run when the match ends or a limit is
// reached, and uploads the match's statistics as the end-of-match screen would.
//
// Order: construct (connects the bot's gamepad; before the game state reads the joysticks) ->
// Begin -> BeforeFrame before every frame until it answers true -> Finish once.
//
// A level scene with an end-of-match screen uploads through that screen; the run then steps on for
// kEndScreenFrames after the end so that the answer can arrive. Without one the runner uploads.

#include <cstdint>
#include <memory>
#include <string>

#include "BotPlayer.h"
#include "MatchSettings.h"
#include "MatchSummary.h"
#include "engine/core/Handle.h"

namespace engine {
class ScriptedInputSource;
class World;
}  // namespace engine
namespace QuarnSoftware::Dunmarch {
class AliveEnemyManager;
class Player;
class RoundSpawner;
}  // namespace QuarnSoftware::Dunmarch
namespace QuarnSoftware::Dunmarch::Social::Playfab {
class HeadlessSession;
}

namespace dunmarch_app {

class MatchRunner {
public:
    // Frames the level scene may take to come up.
    static constexpr std::int64_t kMaxLoadFrames = 600;
    static constexpr int kEndScreenFrames = 60;

    // Both must outlive the runner.
    MatchRunner(engine::World& world, engine::ScriptedInputSource& input, MatchSettings settings);
    ~MatchRunner();
    MatchRunner(const MatchRunner&) = delete;
    MatchRunner& operator=(const MatchRunner&) = delete;

    // False (logged) when the level is not in the catalogue or has no such mode; nothing is changed
    // then. A failed login is logged and the match is played offline.
    bool Begin();
    // Watches the world as the last frame left it; true once the run is over, else lets the bot set
    // its gamepad for the coming frame.
    bool BeforeFrame();
    // The summary of the run, after a last look at the world and the upload of an ended match.
    MatchSummary Finish(std::int64_t frames, double wallSeconds);
    // The match could not be played to an end (the level did not come up, has no round spawner, or
    // was left before the match ended).
    bool Failed() const { return m_Failed; }
    // The login or the upload failed.
    bool BackendFailed() const { return m_BackendFailed; }

private:
    void Observe();
    bool WaitForLevel();
    void WatchMatch();
    void WatchPlayer();
    void WatchEnemies();
    void End(std::string result);
    void Fail(const std::string& message);
    void LogIn();
    void Upload();

    engine::World& m_World;
    MatchSettings m_Settings;
    bot::BotPlayer m_Bot;
    std::unique_ptr<QuarnSoftware::Dunmarch::Social::Playfab::HeadlessSession> m_Session;
    bool m_LoggedIn = false;
    bool m_BackendFailed = false;
    // Frames still stepped after the match ended, for the end-of-match screen.
    int m_EndFramesLeft = 0;
    std::string m_SceneName;
    std::int64_t m_Frames = 0;
    bool m_LevelActive = false;
    double m_LevelStart = 0;
    bool m_Finished = false;
    bool m_Failed = false;
    // Filled as the match is watched; the rest at the end.
    MatchSummary m_Summary;
    bool m_GunSeen = false;
    float m_LastFireTime = 0;
    engine::Handle<QuarnSoftware::Dunmarch::RoundSpawner> m_Spawner;
    engine::Handle<QuarnSoftware::Dunmarch::Player> m_Player;
    engine::Handle<QuarnSoftware::Dunmarch::AliveEnemyManager> m_Enemies;
};

}  // namespace dunmarch_app
