// First: its header names the toolkit's page in a way that any earlier declaration of
// QuarnSoftware::Dunmarch::UI would capture.
#include "online/DailyLoginRewardModal.h"

#include "menus/Leaderboard.h"

#include <vector>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Selectable.h"
#include "menus/LeaderboardDefinitions.h"
#include "menus/LeaderboardEntry.h"
#include "menus/MainMenu2.h"

namespace QuarnSoftware::Dunmarch::UI {

using Social::Playfab::LeaderboardDefinitions;
using Social::Playfab::PlayFabInterface;
using Utility::Constants;
using Utility::GlobalGameVariables;

const engine::TypeInfo& Leaderboard::StaticType() {
    using L = Leaderboard;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<L, QuarnSoftware::UI::Utility::Page>("Leaderboard", [](auto& t) {
            // Setup is overloaded, so the cast picks the index version for calls by name.
            t.Field("LeaderboardEntryPrefab", &L::LeaderboardEntryPrefab)
                .Field("Subtitle", &L::Subtitle)
                .Field("NoResultsFoundText", &L::NoResultsFoundText)
                .Field("ErrorObject", &L::ErrorObject)
                .Field("MainMenu", &L::MainMenu)
                .Field("DailyScrollView", &L::DailyScrollView)
                .Field("WeeklyScrollView", &L::WeeklyScrollView)
                .Field("DailyButton", &L::DailyButton)
                .Field("WeeklyButton", &L::WeeklyButton)
                .Field("TimeTrialToggle", &L::TimeTrialToggle)
                .Field("LeaderboardDetailsPage", &L::LeaderboardDetailsPage)
                .Field("LeaderboardDetails", &L::LeaderboardDetails)
                .Field("Difficulty", &L::Difficulty)
                .Field("TimeTrial", &L::TimeTrial)
                .Field("PreventDoubleClickDelay", &L::PreventDoubleClickDelay)
                .Field("LeaderboardEntryCreationDelay", &L::LeaderboardEntryCreationDelay)
                .Method("Setup", static_cast<void (L::*)(int)>(&L::Setup))
                .Method("SetupNormal", &L::SetupNormal)
                .Method("SetupHard", &L::SetupHard)
                .Method("SetupNightmare", &L::SetupNightmare)
                .Method("SetupChallenge", &L::SetupChallenge)
                .Method("OnTimeTrialToggle", &L::OnTimeTrialToggle)
                .Method("OnFriendsToggle", &L::OnFriendsToggle)
                .Method("Retry", &L::Retry)
                .Method("ShowLeaderboard", &L::ShowLeaderboard)
                .Method("Pop", &L::Pop)
                .Method("FindMeOnLeaderboard", &L::FindMeOnLeaderboard)
                .Method("ShowLeaderboardAroundPlayer", &L::ShowLeaderboardAroundPlayer)
                .Method("ShowDaily", &L::ShowDaily)
                .Method("ShowWeekly", &L::ShowWeekly)
                .Method("ShowChallenge", &L::ShowChallenge);
        });
    return type;
}

namespace {

// Accepts null, so an unset scroll view or button gives an empty animator handle.
engine::Handle<engine::Animator> AnimatorOn(const engine::Component* component) {
    return component ? component->GetGameObject().GetComponent<engine::Animator>() : nullptr;
}

}  // namespace

// The name must match the backend's board exactly: "Normal", weekly and no time trial give
// "Weekly_Normal_Classic".
std::string Leaderboard::GetLeaderboardName(const std::string& Difficulty, bool Weekly, bool TimeTrial) {
    if (IsChallengeDifficulty(Difficulty))
        return Difficulty;
    return std::string(Weekly ? WEEKLY : DAILY) + Difficulty + (TimeTrial ? TIME_TRIAL : CLASSIC);
}

bool Leaderboard::IsChallengeDifficulty(const std::string& Difficulty) {
    return Difficulty == Constants::PLAYFAB_CHALLENGE_1_LEADERBOARD_NAME ||
           Difficulty == Constants::PLAYFAB_CHALLENGE_2_LEADERBOARD_NAME;
}

int Leaderboard::GetReward(const std::string& Difficulty, bool Weekly, int rank) {
    using D = LeaderboardDefinitions;
    // Stays null for an unknown difficulty, which leads to a reward of 0. Challenge boards have
    // one table, whatever Weekly says.
    const D::RewardMap* table = nullptr;
    if (IsChallengeDifficulty(Difficulty))
        table = &D::CHALLENGE_REWARDS;
    else if (Difficulty == "Normal")
        table = Weekly ? &D::NORMAL_WEEKLY_REWARDS : &D::NORMAL_DAILY_REWARDS;
    else if (Difficulty == "Hard")
        table = Weekly ? &D::HARD_WEEKLY_REWARDS : &D::HARD_DAILY_REWARDS;
    else if (Difficulty == "Nightmare")
        table = Weekly ? &D::NIGHTMARE_WEEKLY_REWARDS : &D::NIGHTMARE_DAILY_REWARDS;
    return table ? D::GetValueForIndex(*table, rank) : 0;
}

void Leaderboard::OnCreate() {
    Page::OnCreate();
    // Without the row template the pool handle stays empty, but the rest of the page is still set
    // up.
    engine::Template row = GetWorld().Assets().LoadTemplate(LeaderboardEntryPrefab);
    if (row)
        LeaderboardEntryPool = &engine::ObjectPool::GetOrCreate(GetWorld(), ENTRY_POOL_NAME, row,
                                                                engine::PoolSettings{10, true, true, true});
    else
        engine::Log::Error("Leaderboard on '" + Name() + "' has no row template \"" + LeaderboardEntryPrefab +
                           "\"; no rows will be shown");
    // Taken once here; a scroll view or button assigned later would not update these handles.
    DailyScrollViewAnimator = AnimatorOn(DailyScrollView.Get());
    WeeklyScrollViewAnimator = AnimatorOn(WeeklyScrollView.Get());
    DailyButtonAnimator = AnimatorOn(DailyButton.Get());
    WeeklyButtonAnimator = AnimatorOn(WeeklyButton.Get());
    if (engine::Animator* weeklyTab = WeeklyButtonAnimator.Get())
        weeklyTab->KeepStateOnDisable = true;
    ListenToTimeTrialToggle();
}

void Leaderboard::ListenToTimeTrialToggle() {
    engine::Toggle* toggle = TimeTrialToggle.Get();
    if (!toggle)
        return;
    // The subscription holds a handle, not this, so a toggle that outlives the page does not call
    // into a destroyed object.
    toggle->OnValueChanged.Subscribe([self = engine::Handle<Leaderboard>(this)](bool isTimeTrial) {
        if (Leaderboard* page = self.Get())
            page->OnTimeTrialToggle(isTimeTrial);
    });
}

void Leaderboard::OnStart() {
    Page::OnStart();
    CurrencyStairProvider = GetWorld().FindObjectOfType<UI::CurrencyStairProvider>(true);
}

// The mode is the one already stored. The challenge case takes no mode because SetupChallenge
// reads it from the toggle.
void Leaderboard::Setup(int index) {
    const bool timeTrial = TimeTrial;
    switch (index) {
        case 0:
            SetupNormal(timeTrial);
            break;
        case 1:
            SetupHard(timeTrial);
            break;
        case 2:
            SetupNightmare(timeTrial);
            break;
        case 3:
            SetupChallenge();
            break;
        default:
            break;
    }
}

// The toggle is activated again because SetupChallenge hides it; SetupHard and SetupNightmare do
// the same.
void Leaderboard::SetupNormal(bool TimeTrial) {
    if (engine::Toggle* toggle = TimeTrialToggle.Get())
        toggle->GetGameObject().SetActive(true);
    Setup("Normal", TimeTrial);
}

void Leaderboard::SetupHard(bool TimeTrial) {
    if (engine::Toggle* toggle = TimeTrialToggle.Get())
        toggle->GetGameObject().SetActive(true);
    Setup("Hard", TimeTrial);
}

void Leaderboard::SetupNightmare(bool TimeTrial) {
    if (engine::Toggle* toggle = TimeTrialToggle.Get())
        toggle->GetGameObject().SetActive(true);
    Setup("Nightmare", TimeTrial);
}

// A challenge board has no separate time trial list, so the toggle is hidden. Its value is still
// stored in TimeTrial, which keeps the field in step with the toggle for the next normal board;
// without a toggle the stored mode is kept.
void Leaderboard::SetupChallenge() {
    engine::Toggle* toggle = TimeTrialToggle.Get();
    if (toggle)
        toggle->GetGameObject().SetActive(false);
    Setup(Constants::PLAYFAB_CHALLENGE_1_LEADERBOARD_NAME, toggle ? toggle->IsOn() : TimeTrial);
}

// Reloads the board on show in the new mode, starting again from the daily list.
void Leaderboard::OnTimeTrialToggle(bool isTimeTrial) {
    TimeTrial = isTimeTrial;
    Setup(Difficulty, isTimeTrial);
}

void Leaderboard::OnFriendsToggle() {
    Setup(Difficulty, TimeTrial);
}

void Leaderboard::Retry() {
    Setup(Difficulty, TimeTrial);
}

// Accepts a click and opens a new waiting period, or rejects it. With a delay of 0.15, a click
// accepted at 10.00 s blocks others until 10.15 s. Rejected clicks leave LastClickTime alone, so
// repeated clicking does not lengthen the wait. ShowLeaderboard and Pop share this one period, so
// either can block the other.
bool Leaderboard::PassesDoubleClickGuard() {
    const float now = static_cast<float>(GetWorld().Time().Now());
    if (now < LastClickTime + PreventDoubleClickDelay)
        return false;
    LastClickTime = now;
    return true;
}

// An index outside 0 to 2 requests nothing, though the click has already started the waiting
// period.
void Leaderboard::ShowLeaderboard(bool isTimeTrial) {
    if (!PassesDoubleClickGuard())
        return;
    switch (Utility::Utils::GetDifficultyIndex()) {
        case 0:
            SetupNormal(isTimeTrial);
            break;
        case 1:
            SetupHard(isTimeTrial);
            break;
        case 2:
            SetupNightmare(isTimeTrial);
            break;
        default:
            break;
    }
}

void Leaderboard::Pop() {
    if (!PassesDoubleClickGuard())
        return;
    if (UI::MainMenu2* menu = MainMenu.Get())
        menu->PopPage();
}

void Leaderboard::ShowLoading() {
    if (UI::MainMenu2* menu = MainMenu.Get())
        menu->ShowLoading("Loading");
}

// Returns the page to the start of the request chain. Weekly must be false here, or the first
// answer would be stored as the weekly list and the chain would end there.
void Leaderboard::PrepareRequest() {
    HasNoDailyResults = false;
    HasNoWeeklyResults = false;
    ShowNoResults(false);
    Weekly = false;
    DeactivateRows();
}

// Starts a full reload, on which the difficulty buttons, the toggle and Retry all converge. The
// fields are set before ClearTabHighlights and Request because both read them rather than the
// parameters.
void Leaderboard::Setup(const std::string& Difficulty, bool TimeTrial) {
    ShowLoading();
    PrepareRequest();
    // Retry and the toggle handlers pass the field itself, so the parameter can refer to this same
    // string. Assigning it to itself is harmless, but clearing the field earlier would lose the
    // value.
    this->Difficulty = Difficulty;
    this->TimeTrial = TimeTrial;
    ClearTabHighlights();
    Request(false, false);
}

void Leaderboard::ClearTabHighlights() {
    // Leaves the tab animators untouched for a challenge board, which has no daily and weekly
    // pair.
    if (IsChallengeDifficulty(Difficulty))
        return;
    for (engine::Animator* tab : {DailyButtonAnimator.Get(), WeeklyButtonAnimator.Get()}) {
        if (tab)
            tab->SetBool(HIGHLIGHT, false);
    }
}

// The rows are gathered first and deactivated afterwards, so the hierarchy is not being walked
// while their state changes.
void Leaderboard::DeactivateRows() {
    std::vector<LeaderboardEntry*> rows;
    GetGameObject().GetComponentsInChildren(rows, true);
    for (LeaderboardEntry* row : rows)
        row->GetGameObject().SetActive(false);
}

// Repeats the chain for the stored board and mode, this time asking for the part of each list
// around the player.
void Leaderboard::FindMeOnLeaderboard() {
    DeactivateRows();
    ShowLoading();
    Weekly = false;
    Request(false, true);
}

// Takes the board and mode from the running game's settings instead of the page's own fields, then
// overwrites those fields, so a later Retry stays on the same board. Unlike Setup it opens no
// loading page. A difficulty without its own case falls back to "Normal".
void Leaderboard::ShowLeaderboardAroundPlayer() {
    PrepareRequest();
    const GlobalGameVariables& game = GlobalGameVariables::Instance();
    switch (game.Difficulty) {
        case Model::Difficulty::Hard:
            Difficulty = "Hard";
            break;
        case Model::Difficulty::Nightmare:
            Difficulty = "Nightmare";
            break;
        case Model::Difficulty::Challenge:
            Difficulty = Constants::PLAYFAB_CHALLENGE_1_LEADERBOARD_NAME;
            break;
        default:
            Difficulty = "Normal";
            break;
    }
    TimeTrial = game.IsTimeTrial;
    // Has to follow the assignment of Difficulty, which decides whether the tabs are touched.
    ClearTabHighlights();
    std::vector<engine::Selectable*> selectables;
    GetGameObject().GetComponentsInChildren(selectables, true);
    for (engine::Selectable* selectable : selectables)
        selectable->SetEnabled(true);
    Request(false, true);
}

// The weekly argument only chooses the board name. HandleAnswer sorts the answer by the Weekly
// field, so callers must set that field to the same value first. The handle lets an answer that
// arrives after the page is destroyed be ignored.
void Leaderboard::Request(bool weekly, bool focusPlayer) {
    const engine::Handle<Leaderboard> self(this);
    auto handler =
        focusPlayer ? &Leaderboard::HandleFindMeLeaderboardResponse : &Leaderboard::HandleLeaderboardResponse;
    PlayFabInterface::GetLeaderboard(GetLeaderboardName(Difficulty, weekly, TimeTrial), focusPlayer,
                                     [self, handler](const Response& response) {
                                         if (Leaderboard* page = self.Get())
                                             (page->*handler)(response);
                                     });
}

void Leaderboard::HandleLeaderboardResponse(const Response& response) {
    HandleAnswer(response, false);
}

// The list around the player has the top list's form, so both answers are stored alike.
void Leaderboard::HandleFindMeLeaderboardResponse(const Response& response) {
    HandleAnswer(response, true);
}

// Handles both steps of the chain. The daily answer is stored and shown, then the weekly request
// goes out; the weekly answer is stored without switching the view. A challenge answer is stored
// in DailyLeaderboard and ends the chain at once. A failed daily request still leads to the weekly
// one, so one failure does not stop the other list from loading.
void Leaderboard::HandleAnswer(const Response& response, bool focusPlayer) {
    const bool challenge = IsChallengeDifficulty(Difficulty);
    // True for the last answer of a chain, whether it succeeded or failed. Popping after the daily
    // answer would remove the loading page while the weekly list is still on its way.
    if (Weekly || challenge) {
        if (UI::MainMenu2* menu = MainMenu.Get())
            menu->PopPage();
    }
    if (response.IsSuccess) {
        if (engine::GameObject* error = ErrorObject.Get())
            error->SetActive(false);
        // The pointer form of any_cast gives null for a payload of another type instead of
        // throwing, and the answer then counts as an empty list.
        const nlohmann::json* data = std::any_cast<nlohmann::json>(&response.ResponseData);
        LeaderboardResult result = data ? LeaderboardResult::FromJson(*data) : LeaderboardResult{};
        if (Weekly) {
            WeeklyLeaderboard = std::move(result);
        } else {
            DailyLeaderboard = std::move(result);
            challenge ? ShowChallenge() : ShowDaily();
        }
    } else {
        ShowRequestError(response.ErrorMessage.Message);
    }
    // Weekly is set before the request goes out, so its answer is filed as weekly and this
    // condition is false the second time, which ends the chain. focusPlayer is passed on so both
    // lists cover the same kind of range.
    if (!Weekly && !challenge) {
        Weekly = true;
        Request(true, focusPlayer);
    }
}

// Without an ErrorObject the failure is not shown. The object is activated even if it has no text
// child.
void Leaderboard::ShowRequestError(const std::string& message) {
    engine::GameObject* error = ErrorObject.Get();
    if (!error)
        return;
    error->SetActive(true);
    if (engine::Text* text = error->GetComponentInChildren<engine::Text>(true))
        text->SetText(engine::Format(ErrorText, message));
}

}  // namespace QuarnSoftware::Dunmarch::UI
