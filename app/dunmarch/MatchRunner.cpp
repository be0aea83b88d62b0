/*
 * Plays and measures one match from outside the game code. Each BeforeFrame call first observes
 * the world, then either lets the bot act or, once the match is over, waits for the end screen.
 * Observation runs from Observe through WaitForLevel to WatchMatch, and End closes it by setting
 * m_Finished; Fail ends the match through End as well. Scene objects are reached through handles
 * that are fetched and tested on each use, because they can disappear with their scene. Trouble
 * with the match (m_Failed) and with the backend (m_BackendFailed) is kept apart, so an offline
 * match can still be played to its end.
 */
#include "MatchRunner.h"

#include <algorithm>
#include <utility>

#include "core/GameMode.h"
#include "core/GlobalGameVariables.h"
#include "core/LevelScriptableObject.h"
#include "core/Settings.h"
#include "enemies/AliveEnemyManager.h"
#include "enemies/Enemy.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "match/NavMeshAgentSpawner.h"
#include "match/RoundCollaborators.h"
#include "match/RoundSpawner.h"
#include "match/hud/EndMatchController.h"
#include "online/store/OptInAdModal.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "services/RewardedVideoProvider.h"
#include "weapons/Gun.h"

namespace dunmarch_app {
namespace {

using QuarnSoftware::Dunmarch::GameState;
using QuarnSoftware::Dunmarch::Model::GameMode;
using QuarnSoftware::Dunmarch::Model::LevelScriptableObject;
using QuarnSoftware::Dunmarch::Social::Playfab::HeadlessSession;
using QuarnSoftware::Dunmarch::UI::EndMatchController;

constexpr const char* kLevelFolder = "Levels";

// A missing map does not stop the run: the bot gets an empty map and the match goes on under the
// usual limits.
engine::InputMap LoadInputMap(engine::World& world) {
    if (auto map = world.Assets().Load<engine::InputMap>(engine::InputSystem::kInputMapPath))
        return *map;
    engine::Log::Error("Bot: no input map; the bot cannot use the gamepad");
    return {};
}

// The catalogue entry whose scene name or display name is name.
std::shared_ptr<const LevelScriptableObject> FindLevel(engine::World& world, const std::string& name,
                                                       std::string& known) {
    // The first entry that matches wins, and the comparison is exact, including case. Entries
    // passed over are gathered in known for the error message: with scenes A and B and the name
    // "C" it becomes "A, B". Assets that do not load are left out of it.
    for (const std::string& path : world.Assets().List(kLevelFolder)) {
        auto level = world.Assets().Load<LevelScriptableObject>(path);
        if (!level)
            continue;
        if (level->SceneName == name || level->LevelName == name)
            return level;
        known += (known.empty() ? "" : ", ") + level->SceneName;
    }
    return nullptr;
}

// A level with no listed modes offers neither of the two.
bool Offers(const LevelScriptableObject& level, bool timeTrial) {
    const GameMode wanted = timeTrial ? GameMode::TIME_TRIAL : GameMode::ENDLESS;
    return std::find(level.AvailableModes.begin(), level.AvailableModes.end(), wanted) !=
           level.AvailableModes.end();
}

}  // namespace

MatchRunner::MatchRunner(engine::World& world, engine::ScriptedInputSource& input, MatchSettings settings)
    : m_World(world), m_Settings(std::move(settings)), m_Bot(input, LoadInputMap(world)) {}

MatchRunner::~MatchRunner() = default;

bool MatchRunner::Begin() {
    std::string known;
    auto level = FindLevel(m_World, m_Settings.level, known);
    // Being in the catalogue is not enough: the scene must be registered too, because LoadScene is
    // called with its name below.
    if (!level || !m_World.Scenes().HasScene(level->SceneName)) {
        engine::Log::Error("Unknown level \"" + m_Settings.level + "\"; the levels are: " + known);
        return false;
    }
    if (!Offers(*level, m_Settings.timeTrial)) {
        engine::Log::Error("Level " + level->SceneName + " cannot be played in " +
                           ModeName(m_Settings.timeTrial));
        return false;
    }
    // The settings may hold the display name, while WaitForLevel compares with the active scene's
    // name, so the scene name is what is kept.
    m_SceneName = level->SceneName;
    // Comes before LoadScene so that the session is in place when the level starts.
    LogIn();
    // What the level selection writes before the level loads.
    auto& game = QuarnSoftware::Dunmarch::Utility::GlobalGameVariables::Instance();
    game.Level = m_SceneName;
    game.Difficulty = m_Settings.difficulty;
    game.IsTimeTrial = m_Settings.timeTrial;
    QuarnSoftware::Dunmarch::Utility::Settings::Instance().IsControllerEnabled = true;
    engine::Log::Info("Bot: playing " + m_SceneName + ", " + DifficultyName(m_Settings.difficulty) + ", " +
                      ModeName(m_Settings.timeTrial));
    m_World.Scenes().LoadScene(m_SceneName);
    return true;
}

// Observing comes first because it can end the match in this very call; the bot then gets no
// further turn and the end screen is checked at once. Until the level is active the bot stays
// idle, but the frame is still counted towards the load limit.
bool MatchRunner::BeforeFrame() {
    Observe();
    if (m_Finished)
        return !AwaitEndScreen();
    if (m_LevelActive) {
        AnswerExtraLifeOffer();
        m_Bot.Think(m_World);
    }
    ++m_Frames;
    return false;
}

// A player takes the extra life when watching the video can work: an advertising service is there,
// or a free video of the daily allowance is left. Otherwise there is nothing to watch: "No".
void MatchRunner::AnswerExtraLifeOffer() {
    const QuarnSoftware::Dunmarch::RoundSpawner* spawner = m_Spawner.Get();
    // ShowedAdForLife is looked at every frame, and m_OfferAnswered limits the runner to one
    // answer per match.
    if (m_OfferAnswered || !spawner || !spawner->ShowedAdForLife)
        return;
    // Set before the modal is looked up, so that an unusable modal is warned about once and not in
    // every frame.
    m_OfferAnswered = true;
    auto* modal = dynamic_cast<QuarnSoftware::Dunmarch::UI::IAP::OptInAdModal*>(spawner->OptInAdModal.Get());
    if (!modal) {
        engine::Log::Warning("Bot: the extra-life offer has no Yes or No to press");
        return;
    }
    // With no provider, an allowance of 1 leads to Yes and an allowance of 0 to No.
    const bool canWatch =
        m_World.GetSystem<services::RewardedVideoProvider>() != nullptr ||
        QuarnSoftware::Dunmarch::Utility::GlobalGameVariables::Instance().FreeVideoAllowance > 0;
    engine::Log::Info(canWatch ? "Bot: takes the extra life"
                               : "Bot: declines the extra life (no video to watch)");
    if (canWatch)
        modal->Yes();
    else
        modal->No();
}

// True while the run waits for the end-of-match screen's upload answer.
bool MatchRunner::AwaitEndScreen() {
    // No screen to watch means there is nothing to wait for, so the run ends in the same call.
    // This is the case after a stopped or failed match.
    const EndMatchController* screen = m_EndScreen.Get();
    if (!screen)
        return false;
    // Only logs the title, once, when the screen is really visible: its object active and its
    // canvas enabled. The wait itself does not depend on this.
    if (!m_EndScreenSeen && screen->GetGameObject().ActiveInHierarchy() && screen->Canvas &&
        screen->Canvas->Enabled()) {
        m_EndScreenSeen = true;
        const engine::Text* title = screen->TitleText.Get();
        engine::Log::Info("Bot: end-of-match screen shows \"" + (title ? title->GetText() : std::string()) +
                          "\"");
    }
    // Any final answer ends the wait, a refusal included; TakeEndScreenAnswer later judges whether
    // it was a success.
    if (screen->FinalUploadAnswer())
        return false;
    // The test uses the value before the decrement, so a budget of 1800 allows exactly 1800
    // further frames and the next call gives up.
    if (m_EndFramesLeft-- > 0)
        return true;
    engine::Log::Error("Bot: the end-of-match screen had no upload answer after " +
                       std::to_string(kMaxEndScreenFrames) + " frames");
    m_BackendFailed = true;
    return false;
}

// Called before each frame and once more from Finish; after the match has ended it does nothing,
// so the recorded result stands.
void MatchRunner::Observe() {
    if (m_Finished || !WaitForLevel())
        return;
    WatchMatch();
    // WatchMatch may just have ended the match. Without this second test of m_Finished, a defeat
    // in the frame that reaches the time limit would be overwritten with "stopped".
    if (m_Finished || m_Settings.maxMinutes <= 0)
        return;
    // Measured in game time from the moment the level came up: with 2.5 minutes and a start at 4
    // s, the run stops at the first look at 154 s or later.
    if (m_World.Time().Now() - m_LevelStart >= m_Settings.maxMinutes * 60.0) {
        engine::Log::Info("Bot: time limit reached");
        End("stopped");
    }
}

// True once the level scene is up and still the active one.
bool MatchRunner::WaitForLevel() {
    const bool levelActive = m_World.Scenes().ActiveScene().Name() == m_SceneName;
    // Once the level has been active there is no way back to waiting: another active scene is a
    // failure, not a reload.
    if (m_LevelActive) {
        if (!levelActive)
            Fail("The game left the level scene before the match ended");
        return levelActive;
    }
    if (!levelActive) {
        // m_Frames is 0 on the first call, so the limit of 600 is reached on call 601, after 600
        // full frames.
        if (m_Frames >= kMaxLoadFrames)
            Fail("The level scene " + m_SceneName + " did not come up");
        return false;
    }
    // Runs once, in the first look that finds the level active. The spawner is required, whereas
    // without an enemy manager only the highest enemy count stays unmeasured.
    m_LevelActive = true;
    m_LevelStart = m_World.Time().Now();
    m_Spawner = m_World.FindObjectOfType<QuarnSoftware::Dunmarch::RoundSpawner>();
    m_Enemies = m_World.FindObjectOfType<QuarnSoftware::Dunmarch::AliveEnemyManager>();
    if (!m_Spawner)
        Fail("The level scene " + m_SceneName + " has no RoundSpawner; there is no match to play");
    // False if the missing spawner has just failed the run, so that WatchMatch is not entered.
    return !m_Finished;
}

void MatchRunner::WatchMatch() {
    const QuarnSoftware::Dunmarch::RoundSpawner* spawner = m_Spawner.Get();
    if (!spawner) {
        Fail("The round spawner is gone");
        return;
    }
    m_Summary.rounds = std::max(m_Summary.rounds, spawner->Level);
    // The totals are taken before the game state is judged, because End stops all later watching
    // and the deciding frame's kills would be lost.
    WatchPlayer();
    WatchEnemies();
    WatchBosses(*spawner);
    if (spawner->GetGameState() == GameState::LOSE)
        End("defeat");
    else if (spawner->GetGameState() == GameState::VICTORY)
        End("victory");
}

void MatchRunner::WatchPlayer() {
    // The lookup is repeated while the handle is empty, since the player need not exist yet when
    // the level comes up.
    if (!m_Player)
        m_Player = m_World.FindObjectOfType<QuarnSoftware::Dunmarch::Player>();
    const QuarnSoftware::Dunmarch::Player* player = m_Player.Get();
    if (!player)
        return;
    const auto& stats = player->RoundStats;
    // Overwritten rather than added up, as RoundStats already holds totals. If the player is gone,
    // the last values seen remain.
    m_Summary.kills = stats.ZombiesKilled + stats.BossesKilled;
    m_Summary.score = stats.TotalScore;
    m_Summary.damageDone = stats.DamageDone;
    m_Summary.damageTaken = stats.DamageTaken;
    // A trigger pull that fires stamps the gun's last fire time; at most one fixed step runs per frame.
    const QuarnSoftware::Dunmarch::PlayerAction* action = player->Action.Get();
    const QuarnSoftware::Dunmarch::Guns::Gun* gun = action ? action->PlayerGun.Get() : nullptr;
    if (!gun)
        return;
    // The first sight of a gun only records its stamp. After that each change counts as one shot:
    // stamps 0, 0, 3.2, 3.2, 3.5 give 2.
    if (m_GunSeen && gun->LastFireTime != m_LastFireTime)
        ++m_Summary.shots;
    m_GunSeen = true;
    m_LastFireTime = gun->LastFireTime;
}

void MatchRunner::WatchEnemies() {
    const QuarnSoftware::Dunmarch::AliveEnemyManager* registry = m_Enemies.Get();
    if (!registry)
        return;
    // Empty entries in the lists are not counted. The summary keeps the highest count of any
    // single look, not a sum.
    int alive = 0;
    for (const auto& list : registry->EnemiesAlive)
        for (const auto& enemy : list.Enemies)
            alive += enemy ? 1 : 0;
    m_Summary.maxAlive = std::max(m_Summary.maxAlive, alive);
}

// The spawner counts the bosses placed in each boss round from 0 again.
void MatchRunner::WatchBosses(const QuarnSoftware::Dunmarch::RoundSpawner& spawner) {
    const QuarnSoftware::Dunmarch::AI::NavMeshAgentSpawner* enemies = spawner.Spawner.Get();
    if (!enemies)
        return;
    // Only increases are added, and the baseline follows in either direction. Counts of 0, 1, 2,
    // then 0 and 1 in the next boss round add up to 3; if the baseline did not drop to 0, the last
    // boss would be missed.
    const int placed = enemies->BossesSpawned;
    if (placed > m_BossesPlacedInRound)
        m_Summary.bosses += placed - m_BossesPlacedInRound;
    m_BossesPlacedInRound = placed;
}

// Takes "defeat", "victory" or "stopped". Only the first two can have an end screen to wait for;
// "stopped" leaves m_EndScreen empty and later keeps Upload from sending anything.
void MatchRunner::End(std::string result) {
    m_Summary.result = std::move(result);
    m_Finished = true;
    const QuarnSoftware::Dunmarch::RoundSpawner* spawner = m_Spawner.Get();
    if (m_Summary.result == "stopped" || !spawner || !spawner->EndMatchController)
        return;
    m_EndScreen = dynamic_cast<EndMatchController*>(spawner->EndMatchController.Get());
    if (!m_EndScreen)
        engine::Log::Warning(
            "Bot: the level's end-of-match screen cannot be watched; its upload is not checked");
    m_EndFramesLeft = kMaxEndScreenFrames;
}

// Shares the result "stopped" with the time limit; m_Failed is what tells the two apart and makes
// the exit code 1.
void MatchRunner::Fail(const std::string& message) {
    engine::Log::Error("Bot: " + message);
    m_Failed = true;
    End("stopped");
}

// A failed login does not stop Begin, but it sets m_BackendFailed, so the process returns 1 even
// if the match is played to its end.
void MatchRunner::LogIn() {
    QuarnSoftware::Dunmarch::Social::Playfab::HeadlessSessionConfig config;
    config.backendUrl = m_Settings.backend;
    config.dataDirectory = m_Settings.dataDirectory;
    config.seedDirectory = m_World.Assets().Root() / "backend";
    m_Session = std::make_unique<QuarnSoftware::Dunmarch::Social::Playfab::HeadlessSession>(m_World, config);
    m_LoggedIn = m_Session->LogIn().IsSuccess;
    if (m_LoggedIn)
        m_Session->ReadStatistics();
    if (!m_LoggedIn) {
        m_BackendFailed = true;
        engine::Log::Warning("Bot: playing offline; the statistics will not be uploaded");
    }
}

// As the end-of-match screen does: the round reached, the bosses killed and the seconds since the
// level came up. A scene with a screen has uploaded through it.
void MatchRunner::Upload() {
    const QuarnSoftware::Dunmarch::RoundSpawner* spawner = m_Spawner.Get();
    const QuarnSoftware::Dunmarch::Player* player = m_Player.Get();
    if (m_Summary.result == "stopped" || !spawner)
        return;
    // Tests the spawner's own field, not m_EndScreen: a screen that could not be watched may still
    // upload, and a second upload from here would count the match twice.
    if (spawner->EndMatchController) {
        TakeEndScreenAnswer();
        return;
    }
    if (!m_LoggedIn || !player)
        return;
    // The cast drops the fraction: 93.8 seconds are sent as 93.
    const int seconds = static_cast<int>(m_World.Time().Now() - m_LevelStart);
    HeadlessSession::Response upload =
        m_Session->UploadMatch(player->RoundStats, spawner->Level, player->RoundStats.BossesKilled, seconds);
    UploadedWith(upload);
}

// The screen's final answer, reported as the runner's own upload is.
void MatchRunner::TakeEndScreenAnswer() {
    const EndMatchController* screen = m_EndScreen.Get();
    const auto* answer = screen ? screen->FinalUploadAnswer() : nullptr;
    if (!answer) {
        if (screen)
            m_BackendFailed = true;  // the wait ran out; already logged
        return;
    }
    // The screen's answer is repacked as the session's response type, so that logging and
    // UploadedWith treat both upload paths alike. Rewards may be absent and are then left at their
    // default.
    HeadlessSession::Response upload;
    upload.IsSuccess = answer->IsSuccess;
    upload.ErrorMessage.Message = answer->ErrorMessage;
    if (answer->Rewards)
        upload.ResponseData = *answer->Rewards;
    engine::Log::Write(upload.IsSuccess ? engine::LogLevel::Info : engine::LogLevel::Error,
                       "Match upload: " + HeadlessSession::DescribeRewards(upload));
    UploadedWith(upload);
}

// The login is tested here because the screen's path arrives without having checked it, unlike the
// runner's own upload.
void MatchRunner::UploadedWith(const HeadlessSession::Response& upload) {
    if (!upload.IsSuccess)
        m_BackendFailed = true;
    else if (m_LoggedIn)
        m_Session->ReadStatistics();  // what the next run over this data directory starts from
}

// The order matters: the last frame has not been observed yet, Upload depends on the result that
// look may set, and the summary is copied after both.
MatchSummary MatchRunner::Finish(std::int64_t frames, double wallSeconds) {
    Observe();
    Upload();
    MatchSummary summary = m_Summary;
    summary.level = m_SceneName.empty() ? m_Settings.level : m_SceneName;
    summary.difficulty = DifficultyName(m_Settings.difficulty);
    summary.mode = ModeName(m_Settings.timeTrial);
    summary.seed = m_Settings.seed;
    summary.frames = frames;
    // Time since the world began, which includes loading, unlike the match length that is
    // uploaded.
    summary.simSeconds = m_World.Time().Now();
    summary.wallSeconds = wallSeconds;
    return summary;
}

}  // namespace dunmarch_app
