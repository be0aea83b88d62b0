#pragma once
// A bot run of one match: stands in for the menus (logs in, writes the level selection into the game
// state, switches the game to the gamepad and loads the level scene), lets the bot play every frame,
// watches the match through the game's own state, answers the extra-life offer as a player would,
// ends the run when the match ends or a limit is reached, and sees the statistics uploaded.
//
// Order: construct (connects the bot's gamepad; before the game state reads the joysticks) ->
// Begin -> BeforeFrame before every frame until it answers true -> Finish once.
//
// A level scene with an end-of-match screen uploads through that screen: after the match the run
// steps on (the game paused behind the screen) until the screen has its upload's final answer, at
// most kMaxEndScreenFrames. Without a screen the runner uploads itself.

#include <cstdint>
#include <memory>
#include <string>

#include "BotPlayer.h"
#include "MatchSettings.h"
#include "MatchSummary.h"
#include "engine/core/Handle.h"
#include "online/HeadlessSession.h"

namespace engine {
class ScriptedInputSource;
class World;
}  // namespace engine
namespace QuarnSoftware::Dunmarch {
class AliveEnemyManager;
class Player;
class RoundSpawner;
}  // namespace QuarnSoftware::Dunmarch
namespace QuarnSoftware::Dunmarch::UI {
class EndMatchController;
}

namespace dunmarch_app {

class MatchRunner {
public:
    // Frames the level scene may take to come up.
    static constexpr std::int64_t kMaxLoadFrames = 600;
    // Frames the end-of-match screen may take to have its upload answered (retries included).
    static constexpr int kMaxEndScreenFrames = 1800;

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
    void WatchBosses(const QuarnSoftware::Dunmarch::RoundSpawner& spawner);
    void End(std::string result);
    void Fail(const std::string& message);
    void AnswerExtraLifeOffer();
    bool AwaitEndScreen();
    void LogIn();
    void Upload();
    void TakeEndScreenAnswer();
    void UploadedWith(const QuarnSoftware::Dunmarch::Social::Playfab::PlayFabInterface::Response& upload);

    engine::World& m_World;
    MatchSettings m_Settings;
    bot::BotPlayer m_Bot;
    std::unique_ptr<QuarnSoftware::Dunmarch::Social::Playfab::HeadlessSession> m_Session;
    bool m_LoggedIn = false;
    bool m_BackendFailed = false;
    // Frames still allowed after the match ended, for the end-of-match screen's upload.
    int m_EndFramesLeft = 0;
    bool m_EndScreenSeen = false;
    bool m_OfferAnswered = false;
    std::string m_SceneName;
    std::int64_t m_Frames = 0;
    bool m_LevelActive = false;
    double m_LevelStart = 0;
    bool m_Finished = false;
    bool m_Failed = false;
    // Filled as the match is watched; the rest at the end.
    MatchSummary m_Summary;
    // The enemy spawner's count of bosses placed in the current boss round.
    int m_BossesPlacedInRound = 0;
    bool m_GunSeen = false;
    float m_LastFireTime = 0;
    engine::Handle<QuarnSoftware::Dunmarch::RoundSpawner> m_Spawner;
    engine::Handle<QuarnSoftware::Dunmarch::Player> m_Player;
    engine::Handle<QuarnSoftware::Dunmarch::AliveEnemyManager> m_Enemies;
    // Set when the match ended with an end-of-match screen to wait for.
    engine::Handle<QuarnSoftware::Dunmarch::UI::EndMatchController> m_EndScreen;
};

}  // namespace dunmarch_app
