// First: its header names the toolkit's page in a way that any earlier declaration of
// QuarnSoftware::Dunmarch::UI would capture.
#include "online/DailyLoginRewardModal.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "menus/Leaderboard.h"
#include "menus/LeaderboardEntry.h"
#include "menus/MainMenu2.h"
#include "online/AuthenticationContext.h"
#include "ui_toolkit/AnimatorTriggers.h"
#include "ui_toolkit/UIAnimationConstants.h"

namespace QuarnSoftware::Dunmarch::UI {

using QuarnSoftware::UI::Utility::UIAnimationConstants;
using Social::Playfab::PlayFabInterface;
using Utility::Constants;
using Utility::GlobalGameVariables;

namespace {

void SetHighlight(const engine::Handle<engine::Animator>& tab, bool highlighted) {
    if (engine::Animator* animator = tab.Get())
        animator->SetBool(Leaderboard::HIGHLIGHT, highlighted);
}

// Without an authentication context the id is an empty string, so callers need no null check.
std::string LocalPlayerId() {
    const auto& context = GlobalGameVariables::Instance().AuthenticationContext;
    return context ? context->PlayFabId : std::string();
}

}  // namespace

void Leaderboard::ShowDaily() {
    ShowList(false);
}

void Leaderboard::ShowWeekly() {
    ShowList(true);
}

// The two tab views mirror each other: clear the shown list, fade it in, highlight its tab, and
// rebuild its rows; the other list is cleared last.
void Leaderboard::ShowList(bool weekly) {
    engine::ScrollRect* shown = (weekly ? WeeklyScrollView : DailyScrollView).Get();
    // Deactivated rows return to the pool, from which BuildRow takes the rows of the new list.
    ClearContent(shown);
    weekly ? FadeInWeekly() : FadeInDaily();
    ShowTabs(true);
    SetHighlight(weekly ? WeeklyButtonAnimator : DailyButtonAnimator, true);
    const engine::Handle<engine::Animator>& other = weekly ? DailyButtonAnimator : WeeklyButtonAnimator;
    // ShowTabs has already run, so a tab hidden by the challenge view is on again before its state
    // is tested. The weekly view always drops the daily highlight; the daily view drops the weekly
    // one only while that tab is active in the hierarchy.
    if (weekly || (other && other->GetGameObject().ActiveInHierarchy()))
        SetHighlight(other, false);
    // Uses the reset time known so far. BuildUI writes the subtitle again once it has stored the
    // board's own time.
    SetupSubtitle(weekly);
    ResetContent(shown, true);
    // An earlier build may already have found this board empty, so the note can appear without
    // waiting for the new build.
    ShowNoResults(weekly ? HasNoWeeklyResults : HasNoDailyResults);
    RestartBuild(weekly);
    ClearContent((weekly ? DailyScrollView : WeeklyScrollView).Get());
}

// The challenge borrows the daily list, daily board and daily routine, with the tabs hidden and
// the content height left alone. Its subtitle is not set here but by BuildUI.
void Leaderboard::ShowChallenge() {
    ClearContent(DailyScrollView.Get());
    FadeInDaily();
    ShowTabs(false);
    ResetContent(DailyScrollView.Get(), false);
    ShowNoResults(HasNoDailyResults);
    RestartBuild(false);
}

void Leaderboard::FadeInDaily() {
    FadeIn(DailyScrollViewAnimator, WeeklyScrollViewAnimator);
}

void Leaderboard::FadeInWeekly() {
    FadeIn(WeeklyScrollViewAnimator, DailyScrollViewAnimator);
}

void Leaderboard::FadeIn(const engine::Handle<engine::Animator>& shown,
                         const engine::Handle<engine::Animator>& hidden) {
    // A list that has already slid in is left alone, so reopening the same view doesn't replay the
    // animation. The hidden list's triggers are then untouched as well.
    if (shown && shown->IsInState(FADED_SLIDE_IN_LEFT))
        return;
    QuarnSoftware::UI::Utility::ResetTrigger(shown, UIAnimationConstants::FADE_IN);
    QuarnSoftware::UI::Utility::ResetTrigger(hidden, UIAnimationConstants::FADE_OUT);
    QuarnSoftware::UI::Utility::SetTrigger(shown, UIAnimationConstants::FADE_IN);
    QuarnSoftware::UI::Utility::SetTrigger(hidden, UIAnimationConstants::FADE_OUT);
}

void Leaderboard::ShowTabs(bool shown) {
    for (engine::Image* tab : {DailyButton.Get(), WeeklyButton.Get()}) {
        if (tab)
            tab->GetGameObject().SetActive(shown);
    }
}

void Leaderboard::ClearContent(engine::ScrollRect* view) {
    engine::RectTransform* content = view ? view->Content.Get() : nullptr;
    if (!content)
        return;
    // A snapshot: rows leave nothing, but a child's disable hook may reparent.
    std::vector<engine::Transform*> children = content->GetTransform().Children();
    // Rows are switched off and not destroyed, which is what lets the pool hand them out again.
    for (engine::Transform* child : children)
        child->GetGameObject().SetActive(false);
}

// Scrolls to the top; resize also gives the content its fixed height (width kept).
void Leaderboard::ResetContent(engine::ScrollRect* view, bool resize) {
    if (!view)
        return;
    if (engine::RectTransform* content = view->Content.Get(); content && resize)
        content->SetSizeDelta({content->SizeDelta.x, CONTENT_HEIGHT});
    view->SetVerticalNormalizedPosition(1);
}

void Leaderboard::ShowNoResults(bool shown) {
    if (engine::Text* text = NoResultsFoundText.Get())
        text->GetGameObject().SetActive(shown);
}

void Leaderboard::SetupSubtitle(bool Weekly) {
    engine::Text* subtitle = Subtitle.Get();
    if (!subtitle)
        return;
    const engine::DateTime reset = Weekly ? WeeklyResetTime : DailyResetTime;
    // A reset already passed (or not known yet) reads as no time left.
    const std::int64_t left =
        std::max<std::int64_t>(0, reset.unixMilliseconds - GetWorld().Clock().LocalNow().unixMilliseconds);
    // Whole minutes, so the last 59 seconds read as 0. For 93,780,000 ms this gives 1563 minutes:
    // 1563 / 1440 is 1 day, 1563 / 60 % 24 is 2 hours and 1563 % 60 is 3 minutes.
    const std::int64_t minutes = left / 60000;
    const std::string timeLeft =
        engine::Format(TIMELEFT_FORMAT, minutes / 1440, minutes / 60 % 24, minutes % 60);
    // For the challenge board, Difficulty holds the board's backend name, so a fixed word is shown
    // in its place and the mode part stays empty.
    if (Difficulty == Constants::PLAYFAB_CHALLENGE_1_LEADERBOARD_NAME)
        subtitle->SetText(engine::Format(SUBTITLE_FORMAT, "Challenge", "", timeLeft));
    else
        subtitle->SetText(engine::Format(SUBTITLE_FORMAT, Difficulty,
                                         TimeTrial ? TIME_TRIAL_SUBTITLE_TEXT : CLASSIC_SUBTITLE_TEXT,
                                         timeLeft));
}

void Leaderboard::RestartBuild(bool weekly) {
    // A reference, so the new routine's handle replaces the old one in the member and the next
    // restart can stop it.
    engine::RoutineHandle& running = weekly ? CreateWeeklyEntriesCoroutine : CreateDailyEntriesCoroutine;
    // Two builds running for the same list would both add rows to it, so the old one ends first.
    StopRoutine(running);
    const LeaderboardResult& board = weekly ? WeeklyLeaderboard : DailyLeaderboard;
    running = StartRoutine(BuildUI(board.Leaderboard, board.NextReset, weekly));
}

// Takes its rows by value because the routine pauses between them: the copy stays intact even if
// the stored board is replaced meanwhile.
engine::Routine Leaderboard::BuildUI(std::vector<LeaderboardRow> entries,
                                     std::optional<engine::DateTime> NextReset, bool Weekly) {
    // A daily board without a reset time falls back to the challenge's expiry. A weekly one keeps
    // the time it had before.
    if (!Weekly)
        DailyResetTime = NextReset.value_or(GlobalGameVariables::Instance().ChallengeExpireTime);
    else if (NextReset)
        WeeklyResetTime = *NextReset;
    SetupSubtitle(Weekly);
    // Sorts the routine's own copy, not the stored board. Rows with equal positions keep the order
    // in which they came.
    std::stable_sort(entries.begin(), entries.end(), [](const LeaderboardRow& a, const LeaderboardRow& b) {
        return a.Position < b.Position;
    });
    for (std::size_t i = 0; i < entries.size(); ++i) {
        BuildRow(entries[i], static_cast<int>(i), Weekly);
        // Rows appear one by one, and the pause follows the last row too.
        co_await engine::wait::Seconds(LeaderboardEntryCreationDelay);
    }
    // The flag outlives this build, so the next ShowList or ShowChallenge can show the note at
    // once.
    if (entries.empty()) {
        (Weekly ? HasNoWeeklyResults : HasNoDailyResults) = true;
        ShowNoResults(true);
    }
}

// A pooled row still carries the values of its last use, so whatever a row shows or passes on has
// to be written again here.
void Leaderboard::BuildRow(const LeaderboardRow& row, int index, bool weekly) {
    engine::ObjectPool* pool = LeaderboardEntryPool.Get();
    engine::GameObject* object = pool ? pool->NextFree({0, 0, 0}, engine::math::kIdentity) : nullptr;
    LeaderboardEntry* entry = object ? object->GetComponent<LeaderboardEntry>() : nullptr;
    // Covers a missing pool, a pool with no free object and an object without the row component.
    // Only this rank is lost, as the build goes on with the next.
    if (!entry) {
        engine::Log::Error("Leaderboard on '" + Name() + "' has no row to show rank " +
                           std::to_string(row.Position + 1));
        return;
    }
    // The starting level for players without a "Level" statistic, whose badge would otherwise show
    // that of the row's previous player.
    if (UI::PlayerLevelIconDisplayer* level = entry->PlayerLevelIconDisplayer.Get())
        level->SetLevel(1);
    row.PlayFabId == LocalPlayerId() ? entry->SetLocalPlayer() : entry->SetNotLocalPlayer();
    // Position is 0-based: 0 is shown as rank 1.
    if (engine::Text* rank = entry->RankText.Get())
        rank->SetText(std::to_string(row.Position + 1));
    if (engine::Text* scoreAndName = entry->ScoreAndNameText.Get())
        scoreAndName->SetText(engine::Format(LeaderboardEntry::LEADERBOARD_ENTRY_FORMAT,
                                             engine::FormatInt(row.StatValue, SCORE_FORMAT),
                                             row.Profile.DisplayName));
    entry->PlayFabId = row.PlayFabId;
    // The visible text uses the profile's display name, while this one, from the row itself,
    // becomes the title of the loadout page.
    entry->PlayerName = row.DisplayName;
    entry->Weekly = weekly;
    // Replaces the callback of the row's last use. It holds a handle because a click can come
    // after this page is gone.
    entry->OnClickDetails = [self = engine::Handle<Leaderboard>(this)](
                                const std::string& id, const std::string& name, bool isWeekly) {
        if (Leaderboard* page = self.Get())
            page->OnShowLoadout(id, name, isWeekly);
    };
    for (const LeaderboardStatistic& statistic : row.Profile.Statistics) {
        // If "Level" occurs more than once, the last one stands.
        if (statistic.Name == "Level" && entry->PlayerLevelIconDisplayer)
            entry->PlayerLevelIconDisplayer->SetLevel(statistic.Value);
    }
    // The reward tables count ranks from 1, hence the + 1. Position 2 asks for rank 3, which by
    // NORMAL_DAILY_REWARDS is worth 15.
    const std::string reward = std::to_string(GetReward(Difficulty, weekly, row.Position + 1));
    if (engine::Text* rewardText = entry->RewardText.Get())
        rewardText->SetText(reward);
    engine::ScrollRect* view = (weekly ? WeeklyScrollView : DailyScrollView).Get();
    if (engine::RectTransform* content = view ? view->Content.Get() : nullptr)
        object->GetTransform().SetParent(&content->GetTransform(), false);
    // Set after the parent, since the index counts among that parent's children. It is the row's
    // place in the sorted list and not its Position, so gaps or ties in the ranks don't matter.
    object->GetTransform().SetSiblingIndex(index);
    engine::Log::Info("Reward Text: " + reward);
    const UI::CurrencyStairProvider* provider = CurrencyStairProvider.Get();
    // The text was made from an int just above, so stoi always finds a number that fits.
    if (engine::Image* image = entry->RewardImage.Get(); image && provider)
        image->SetSprite(provider->GetSpriteForAmount(std::stoi(reward)));
}

void Leaderboard::OnShowLoadout(const std::string& PlayFabId, const std::string& PlayerName, bool Weekly) {
    const engine::Handle<Leaderboard> self(this);
    // The row supplies player and period; difficulty and mode come from this page as they stand at
    // the click. The answer is handled through a handle in case the page is gone by then.
    PlayFabInterface::GetLoadout(PlayFabId, Difficulty, Weekly, TimeTrial, [self](const Response& response) {
        if (Leaderboard* page = self.Get())
            page->HandleLoadoutResponse(response);
    });
    if (QuarnSoftware::UI::Utility::Page* details = LeaderboardDetailsPage.Get()) {
        // With a menu the page goes onto its page stack; without one it is entered directly.
        if (UI::MainMenu2* menu = MainMenu.Get())
            menu->PushPage(*details);
        else
            details->Enter(true);
    }
    if (UI::LeaderboardDetails* details = LeaderboardDetails.Get())
        details->SetName(PlayerName);
}

void Leaderboard::HandleLoadoutResponse(const Response& response) {
    UI::LeaderboardDetails* details = LeaderboardDetails.Get();
    if (!details)
        return;
    // A failed request shows the backend's own message, and the response data isn't looked at.
    if (!response.IsSuccess) {
        details->ShowError(response.ErrorMessage.Message);
        return;
    }
    // The pointer form of any_cast gives null for an empty or differently typed value, where the
    // reference form would throw. The reason set below then stands, as ReadModel is not called.
    const nlohmann::json* data = std::any_cast<nlohmann::json>(&response.ResponseData);
    std::string reason = "the answer carries no loadout";
    std::optional<Model::LeaderboardDetailsModel> model =
        data ? UI::LeaderboardDetails::ReadModel(*data, &reason) : std::nullopt;
    if (!model)
        engine::Log::Warning("Unreadable loadout: " + reason);
    // Missing data, an unreadable loadout and an unknown gun all end in the same message on the
    // page; the specific cause goes to the log. The order matters, because *model may be used only
    // once it is known to hold a value.
    if (!model || !details->SetupStats(*model))
        details->ShowError(LOADOUT_READ_ERROR);
}

}  // namespace QuarnSoftware::Dunmarch::UI
