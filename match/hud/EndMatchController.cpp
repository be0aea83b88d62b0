/*
 * Runs the end-of-match screen: it opens the screen, uploads the match statistics, opens the
 * leaderboard page and plays the levels and rewards gained. EndGame starts the chain, and a failed
 * upload is repeated from its own answer handler until the attempts run out; only a success leads
 * on to the level animation. That animation is a loop spread over callbacks: AnimateLevel starts
 * one bar step and the bar's completion event asks for the next, with CurrentAnimatedPlayerLevel
 * as the shared position. The number count-ups run apart from this as coroutines.
 */
#include "match/hud/EndMatchController.h"

#include <algorithm>
#include <cmath>

#include "core/GlobalGameVariables.h"
#include "core/Pauser.h"
#include "core/SimpleProgressBar.h"
#include "core/Utils.h"
#include "engine/animation/Animator.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Text.h"
#include "match/RoundSpawner.h"
#include "match/WhileAlive.h"
#include "match/hud/EndScreenRoles.h"
#include "match/hud/LevelUpReward.h"
#include "player/Player.h"
#include "ui_toolkit/AnimatorTriggers.h"
#include "ui_toolkit/Page.h"

namespace QuarnSoftware::Dunmarch::UI {

using E = EndMatchController;
using Utility::GlobalGameVariables;
using Utility::Utils;

const engine::TypeInfo& EndMatchController::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<E, MatchEndScreen>("EndMatchController", [](auto& t) {
            // AnimateLevel has two overloads, so its entry below needs the cast to pick the one
            // without arguments; the bare member pointer would be ambiguous.
            t.Field("TitleText", &E::TitleText)
                .Field("Spawner", &E::Spawner)
                .Field("ScoreNumberText", &E::ScoreNumberText)
                .Field("DamageDoneNumberText", &E::DamageDoneNumberText)
                .Field("DamageTakenNumberText", &E::DamageTakenNumberText)
                .Field("EnemiesKilledNumberText", &E::EnemiesKilledNumberText)
                .Field("PowerupsUsedNumberText", &E::PowerupsUsedNumberText)
                .Field("LevelsText", &E::LevelsText)
                .Field("ExperienceText", &E::ExperienceText)
                .Field("ProgressIndicator", &E::ProgressIndicator)
                .Field("RewardsNotification", &E::RewardsNotification)
                .Field("Pauser", &E::Pauser)
                .Field("LoadingOverlay", &E::LoadingOverlay)
                .Field("LeaderboardModal", &E::LeaderboardModal)
                .Field("PlayAgainSelectable", &E::PlayAgainSelectable)
                .Field("Players", &E::Players)
                .Field("Services", &E::Services)
                .Field("CountUpSeconds", &E::CountUpSeconds)
                .Field("CountUpFPS", &E::CountUpFPS)
                .Field("NumberFormat", &E::NumberFormat)
                .Field("PlusNumberFormat", &E::PlusNumberFormat)
                .Method("PlayAgain", &E::PlayAgain)
                .Method("BackToMainMenu", &E::BackToMainMenu)
                .Method("AnimateLevel", static_cast<void (E::*)()>(&E::AnimateLevel))
                .Method("UpdateScore", &E::UpdateScore)
                .Method("UpdateEnemiesKilled", &E::UpdateEnemiesKilled)
                .Method("UpdateDamageDone", &E::UpdateDamageDone)
                .Method("UpdateDamageTaken", &E::UpdateDamageTaken)
                .Method("UpdatePowerupsUsed", &E::UpdatePowerupsUsed)
                .Method("UpdateLevels", &E::UpdateLevels)
                .Method("UpdateExperience", &E::UpdateExperience)
                .Method("GetLeaderboards", &E::GetLeaderboards)
                .Method("ShowUnlockReward", &E::ShowUnlockReward)
                .Method("OnProgressBarCompleted", &E::OnProgressBarCompleted);
        });
    return type;
}

void EndMatchController::OnCreate() {
    engine::GameObject& object = GetGameObject();
    Canvas = object.GetComponent<engine::Canvas>();
    CanvasAnimator = object.GetComponent<engine::Animator>();
    Raycaster = object.GetComponent<engine::GraphicRaycaster>();
    if (Services.IsNull())
        Services = object.GetComponent<MatchEndServices>();
    // Taken at creation so that the animation can later run from this level to the one the player
    // has by then.
    StartingPlayerLevel = Utils::GetPlayerLevel();
    if (SimpleProgressBar* bar = ProgressIndicator.Get())
        bar->OnCompleted.Subscribe(WhileAlive(*this, [](E& self) { self.OnProgressBarCompleted(); }));
    StartTime = GetWorld().Time().Now();
    // The screen takes no input during the match.
    if (engine::GraphicRaycaster* raycaster = Raycaster.Get())
        raycaster->SetEnabled(false);
    if (engine::Button* button = PlayAgainSelectable.Get())
        PlayAgainText = button->GetGameObject().GetComponentInChildren<engine::Text>(true);
    // Comes last because it writes to the caption looked up just above.
    DisablePlayAgainWithoutTokens();
}

// Acts only at Challenge difficulty with no tokens left; otherwise the button and its caption stay
// as they are.
void EndMatchController::DisablePlayAgainWithoutTokens() {
    const GlobalGameVariables& game = GlobalGameVariables::Instance();
    if (game.ChallengeTokens > 0 || game.Difficulty != Model::Difficulty::Challenge)
        return;
    if (engine::Text* caption = PlayAgainText.Get())
        caption->SetText(OUT_OF_TOKENS_TEXT);
    if (engine::Button* button = PlayAgainSelectable.Get())
        button->Interactable = false;
}

void EndMatchController::EndGame(bool IsVictory) {
    // The first result stands: later calls neither change the title nor start another upload.
    if (IsEnding)
        return;
    IsEnding = true;
    if (Utility::Pauser* pauser = Pauser.Get())
        pauser->PauseAll();
    if (engine::Canvas* canvas = Canvas.Get())
        canvas->SetEnabled(true);
    if (engine::GraphicRaycaster* raycaster = Raycaster.Get())
        raycaster->SetEnabled(true);
    retryCount = 0;
    if (engine::Text* title = TitleText.Get())
        title->SetText(IsVictory ? WinText : LoseText);
    // A list that was already filled is kept; the spawner's players are used only when there is
    // none. The first entry then serves as the local player.
    if (Players.empty() && Spawner)
        Players = Spawner->Players;
    LocalPlayer = Players.empty() ? engine::Handle<Player>() : Players.front();
    // Runs before Upload, which hands the same player to the services, so whatever this changes in
    // the round statistics is already in place.
    if (Player* player = Local())
        Utils::IncrementPlaysOnLevel(player->RoundStats);
    QuarnSoftware::UI::Utility::SetTrigger(CanvasAnimator, "FadeIn");
    CurrentAnimatedPlayerLevel = StartingPlayerLevel;
    Upload();
    ResetBar();
}

void EndMatchController::Upload() {
    Player* player = Local();
    MatchEndServices* services = Services.Get();
    if (!player || !services) {
        // A missing player or service is turned into a failed answer, so it takes the same path as
        // a failed upload. The repeats then nest directly without waiting, and end when the
        // attempts are used up.
        MatchEndServices::UploadAnswer refused;
        refused.ErrorMessage = !player ? "The match has no player" : "The end screen has no backend services";
        HandleStatUpdateResult(refused);
        return;
    }
    const int levels = Spawner ? Spawner->Level : 0;
    // WhileAlive drops an answer that arrives after this screen is gone.
    services->UploadMatchStats(*player, levels, player->RoundStats.BossesKilled, StartTime,
                               WhileAlive(*this, [](E& self, const MatchEndServices::UploadAnswer& answer) {
                                   self.HandleStatUpdateResult(answer);
                               }));
}

void EndMatchController::HandleStatUpdateResult(const MatchEndServices::UploadAnswer& Response) {
    // retryCount holds the repeats already made, so adding 1 gives the number of the attempt that
    // just failed. With a limit of 3, failures at counts 0 and 1 try again and the one at 2 is
    // final.
    if (!Response.IsSuccess && retryCount + 1 < MAX_UPLOAD_ATTEMPTS) {
        engine::Log::Warning("Statistics upload failed (" + Response.ErrorMessage + "); trying again");
        retryCount += 1;
        Upload();
        return;
    }
    m_FinalUploadAnswer = Response;
    if (!Response.IsSuccess)
        engine::Log::Error("Could not update stats. 3 fails.");
    if (QuarnSoftware::UI::Utility::Page* page = LeaderboardModal.Get())
        page->Enter(false);
    // Queued before the success check, so the leaderboards are asked for after a final failure
    // too.
    Invoke(GET_LEADERBOARD_STATS, 1, [this] { GetLeaderboards(); });
    if (!Response.IsSuccess)
        return;
    if (Response.Rewards) {
        Rewards = *Response.Rewards;
        // ShowUnlockReward walks the list by index, so this order is the order of display. The
        // stable sort keeps rewards of one level as they were received, and those with level 0
        // come ahead of positive levels.
        std::stable_sort(
            Rewards.begin(), Rewards.end(),
            [](const RewardsResponse& a, const RewardsResponse& b) { return a.Level < b.Level; });
    }
    AnimateLevel(false);
}

void EndMatchController::GetLeaderboards() {
    QuarnSoftware::UI::Utility::Page* page = LeaderboardModal.Get();
    if (!page)
        return;
    // The modal is held as a plain Page, so the cast finds out whether it can also show the lists
    // around the player.
    if (auto* board = dynamic_cast<AroundPlayerLeaderboard*>(page))
        board->ShowLeaderboardAroundPlayer();
    else
        engine::Log::Warning("Leaderboard page " + page->Name() + " cannot show the lists around the player");
}

void EndMatchController::AnimateLevel() {
    AnimateLevel(false);
}

// Plays one step of the level animation. Going from level 3 to 5, the first call animates to 4,
// the bar's completion calls again for 5, and the next completion finds the target reached and
// takes the last branch, which shows the progress within level 5 and the remaining rewards.
void EndMatchController::AnimateLevel(bool ShowLevelUp) {
    const int level = CurrentAnimatedPlayerLevel;
    // Read again at every step, so a level that is added during the animation lengthens the run.
    AnimateLevelProgress = Utils::GetPlayerLevel();
    ResetBar();
    if (level < AnimateLevelProgress) {
        // Moved on before the step starts, because a bar that completes at once would call
        // OnProgressBarCompleted from inside LevelUpStep, and that compares this value with the
        // target.
        CurrentAnimatedPlayerLevel = level + 1;
        LevelUpStep(level + 1);
        ShowUnlockReward();
    } else if (level == AnimateLevelProgress && ShowLevelUp) {
        CurrentAnimatedPlayerLevel = AnimateLevelProgress + 1;
        FinalLevelStep();
        ShowUnlockReward();
    } else {
        FinalLevelStep();
        ShowRemainingRewards();
    }
}

void EndMatchController::LevelUpStep(int level) {
    SimpleProgressBar* bar = ProgressIndicator.Get();
    // A PlayerLevelProgress plays its own level-up; any other bar is just filled. With either, the
    // next step waits for OnCompleted.
    if (auto* steps = dynamic_cast<PlayerLevelProgress*>(bar)) {
        steps->AnimateLevelUp(level);
    } else if (bar) {
        bar->SetProgress(1);
    } else {
        // Without a bar nothing reports the step's end: the next step follows after the interval.
        Invoke("AnimateLevel", REWARD_INTERVAL,
               [this] { AnimateLevel(CurrentAnimatedPlayerLevel != AnimateLevelProgress); });
    }
}

// Shows how far the player is into the level reached. A plain bar is set straight to that share.
void EndMatchController::FinalLevelStep() {
    SimpleProgressBar* bar = ProgressIndicator.Get();
    if (auto* steps = dynamic_cast<PlayerLevelProgress*>(bar))
        steps->IncrementalAnimation();
    else if (bar)
        bar->SetProgress(Utils::GetPlayerPercentToNextLevel());
}

// The rewards not shown at a level-up that are gun unlocks or carry no level, one every interval.
// They start at the first of them: the level-up steps may have used up the index.
void EndMatchController::ShowRemainingRewards() {
    if (Rewards.empty())
        return;
    std::vector<RewardsResponse> kept;
    // The lower bound matters because a negative index would turn into a huge one when converted
    // to size_t.
    for (std::size_t i = std::max(rewardIndex, 0); i < Rewards.size(); ++i) {
        if (Rewards[i].Level == 0 || Rewards[i].Type == "GunUnlock")
            kept.push_back(Rewards[i]);
    }
    Rewards = std::move(kept);
    rewardIndex = 0;
    // With an interval of 2 seconds, three rewards are due after 0, 2 and 4 seconds. The calls
    // carry no index: each shows the reward at rewardIndex and moves it on, so they depend on the
    // reset above.
    for (std::size_t i = 0; i < Rewards.size(); ++i)
        Invoke(SHOW_UNLOCK_REWARD, REWARD_INTERVAL * static_cast<float>(i), [this] { ShowUnlockReward(); });
}

void EndMatchController::OnProgressBarCompleted() {
    const SimpleProgressBar* bar = ProgressIndicator.Get();
    if (!bar || CurrentAnimatedPlayerLevel > AnimateLevelProgress ||
        StartingPlayerLevel >= CurrentAnimatedPlayerLevel || bar->Fill() < 0.999f)
        return;
    AnimateLevel(CurrentAnimatedPlayerLevel != AnimateLevelProgress);
}

void EndMatchController::ShowUnlockReward() {
    if (rewardIndex >= 0 && static_cast<std::size_t>(rewardIndex) < Rewards.size()) {
        if (LevelUpReward* banner = RewardsNotification.Get())
            banner->Show(Rewards[static_cast<std::size_t>(rewardIndex)]);
    }
    // Moves on even when there was nothing to show, so the index can pass the end of the list. The
    // bounds check above and the loop in ShowRemainingRewards both allow for that.
    rewardIndex += 1;
}

void EndMatchController::ResetBar() {
    if (SimpleProgressBar* bar = ProgressIndicator.Get())
        bar->Reset();
}

Player* EndMatchController::Local() const {
    return LocalPlayer.Get();
}

// ---- Count-ups ----

void EndMatchController::UpdateScore() {
    if (Player* player = Local())
        StartCountUp(ScoreNumberText, player->RoundStats.TotalScore);
}
void EndMatchController::UpdateEnemiesKilled() {
    if (Player* player = Local())
        StartCountUp(EnemiesKilledNumberText, player->RoundStats.ZombiesKilled);
}
void EndMatchController::UpdateDamageDone() {
    if (Player* player = Local())
        StartCountUp(DamageDoneNumberText, player->RoundStats.DamageDone);
}
void EndMatchController::UpdateDamageTaken() {
    if (Player* player = Local())
        StartCountUp(DamageTakenNumberText, player->RoundStats.DamageTaken);
}
void EndMatchController::UpdatePowerupsUsed() {
    if (Player* player = Local())
        StartCountUp(PowerupsUsedNumberText, player->RoundStats.PowerupsUsed);
}
void EndMatchController::UpdateLevels() {
    // Needs no player, unlike the other count-ups. Without a spawner the target is 0 and the label
    // keeps its text.
    StartCountUp(LevelsText, Spawner ? Spawner->Level : 0);
}
void EndMatchController::UpdateExperience() {
    if (Player* player = Local())
        StartCountUp(ExperienceText, player->RoundStats.Experience, true);
}

// The target is fixed at the time of the call, so later changes to the statistics are not shown.
// On an inactive object no coroutine is started and the label stays as it is.
void EndMatchController::StartCountUp(const engine::Handle<engine::Text>& label, int target, bool isSigned) {
    if (GetGameObject().ActiveInHierarchy())
        StartRoutine(UpdateTextToNumber(label, target, isSigned));
}

// The label handle is taken by value because the coroutine lives on after the caller returns, when
// a reference could dangle.
engine::Routine EndMatchController::UpdateTextToNumber(engine::Handle<engine::Text> label, int target,
                                                       bool isSigned) {
    int fps = CountUpFPS;
    if (fps <= 0) {
        engine::Log::Warning("CountUpFPS of " + Name() + " must be above 0; counting at 30 per second");
        fps = 30;
    }
    int display = 0;
    const float endTime = GetWorld().Time().Now() + CountUpSeconds;
    // A target of 0 or below never enters the loop, so nothing is written to the label.
    while (display < target) {
        float factor = 1;
        // The share of the time that has passed. With a target of 200 over 2 seconds, 1.5 seconds
        // before the end the factor is 0.25 and the label shows 50. A duration of 0 keeps the
        // factor at 1 and shows the target at once.
        if (CountUpSeconds > 0)
            factor = std::clamp(1 - (endTime - GetWorld().Time().Now()) / CountUpSeconds, 0.0f, 1.0f);
        // The factor reaches exactly 1 once the time is up, so display then equals the target and
        // the loop ends. The double keeps large int targets exact.
        display = static_cast<int>(std::ceil(static_cast<double>(target) * factor));
        if (engine::Text* text = label.Get())
            text->SetText(FormatCount(display, isSigned));
        // The wait sets only how often the label changes; the value comes from the clock, so slow
        // frames skip numbers instead of lengthening the count.
        co_await engine::wait::Seconds(1.0f / static_cast<float>(fps));
    }
}

std::string EndMatchController::FormatCount(int value, bool isSigned) const {
    // NumberFormat goes inside the placeholder, so a value of N0 makes the pattern {0:N0}. For
    // signed counts the finished number is then put into PlusNumberFormat as text.
    std::string number = engine::Format("{0:" + NumberFormat + "}", value);
    return isSigned ? engine::Format(PlusNumberFormat, number) : number;
}

}  // namespace QuarnSoftware::Dunmarch::UI
