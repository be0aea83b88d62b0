/*
 * Fetches the assignments, parses them off the main thread, fills the cards and counts down to the
 * next fetch. Setup or RefreshAssignments sends the request, HandleDailyAssignmentsResponse passes
 * the data to a worker, and OnFrame runs the action that the worker leaves in the slot. That
 * action stores the held answer and starts the countdown, which drops the answer at the reset time
 * and calls Setup again. The held answer therefore gates the cycle: Setup fetches only while there
 * is none.
 */
#include "menus/DailyAssignmentManager.h"

#include <cmath>

#include "core/Constants.h"
#include "core/GlobalGameVariables.h"
#include "core/Utils.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "match/WhileAlive.h"

namespace QuarnSoftware::Dunmarch::UI {

using Model::API::Assignment;
using Model::API::AssignmentsResponse;
using Social::Playfab::PlayFabInterface;
using Utility::Constants;
using Utility::GlobalGameVariables;
using Utility::Utils;

namespace {

// Not owned. While null, parses go to the pool in Executor.
engine::JobExecutor* g_Executor = nullptr;

// The pool is a function-local static, so it is constructed on the first call, even if another
// executor has been set by then, and is shared by all panels.
engine::JobExecutor& Executor() {
    static engine::PoolExecutor pool;
    return g_Executor ? *g_Executor : pool;
}

// Serves the log line in Parse: it turns the typed record back into JSON, so the log shows what
// was understood from the answer, not the raw text.
nlohmann::json ToJson(const AssignmentsResponse& response) {
    nlohmann::json assignments = nlohmann::json::array();
    for (const Assignment& a : response.Assignments)
        assignments.push_back({{"Name", a.Name},
                               {"Description", a.Description},
                               {"Amount", a.Amount},
                               {"IsKilling", a.IsKilling},
                               {"DataName", a.DataName},
                               {"RewardAmount", a.RewardAmount},
                               {"RewardType", a.RewardType},
                               {"Progress", a.Progress},
                               {"IsCollected", a.IsCollected},
                               {"WasCollectedForDouble", a.WasCollectedForDouble}});
    return {{"Assignments", assignments}, {"ResetTime", engine::ToIso8601(response.ResetTime)}};
}

// What the worker hands back: the record, and whether it came with a list of assignments.
struct ParsedAnswer {
    AssignmentsResponse record;
    bool hasList = true;
};

// Runs on the worker, so it uses only its arguments and touches no component. A failed parse still
// yields a record: it has no list, and its reset time lies RETRY_AFTER_UNREADABLE seconds ahead.
// The ordinary countdown then doubles as the retry timer: an answer that fails at 10:00:00 is
// fetched again at about 10:01:00.
ParsedAnswer Parse(const nlohmann::json& data, const engine::WallClock& clock) {
    std::string error;
    if (std::optional<AssignmentsResponse> record = AssignmentsResponse::FromJson(data, error)) {
        engine::Log::Info("Assignments Response: " + ToJson(*record).dump());
        return {std::move(*record), true};
    }
    engine::Log::Error("Error parsing assignments response: " + error);
    ParsedAnswer empty{{}, false};
    empty.record.ResetTime = clock.LocalNow().AddSeconds(DailyAssignmentManager::RETRY_AFTER_UNREADABLE);
    return empty;
}

}  // namespace

// Registers the scene references and the two operations that can be called by name. Run-time state
// such as the held answer, the rewards queue and the reset time is not registered.
const engine::TypeInfo& DailyAssignmentManager::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<DailyAssignmentManager, engine::Component>(
            "DailyAssignmentManager", [](auto& t) {
                t.Field("MainMenu", &DailyAssignmentManager::MainMenu)
                    .Field("TitleText", &DailyAssignmentManager::TitleText)
                    .Field("SubtitleText", &DailyAssignmentManager::SubtitleText)
                    .Field("Assignments", &DailyAssignmentManager::Assignments)
                    .Field("AllCompletedSprite", &DailyAssignmentManager::AllCompletedSprite)
                    .Field("AssignmentsImage", &DailyAssignmentManager::AssignmentsImage)
                    .Field("AdPlayer", &DailyAssignmentManager::AdPlayer)
                    .Field("RefreshAssignmentsButton", &DailyAssignmentManager::RefreshAssignmentsButton)
                    .Field("BuyMoreCurrencyModal", &DailyAssignmentManager::BuyMoreCurrencyModal)
                    .Field("RewardsNotification", &DailyAssignmentManager::RewardsNotification)
                    .Field("PlayerLevelProgressIndicator",
                           &DailyAssignmentManager::PlayerLevelProgressIndicator)
                    .Method("Setup", &DailyAssignmentManager::Setup)
                    .Method("RefreshAssignments", &DailyAssignmentManager::RefreshAssignments);
            });
    return type;
}

void DailyAssignmentManager::SetExecutor(engine::JobExecutor* executor) {
    g_Executor = executor;
}

void DailyAssignmentManager::OnStart() {
    if (IAP::VideoAdPlayer* player = AdPlayer.Get())
        player->OnAdClosed.Subscribe(WhileAlive(*this, [](DailyAssignmentManager& self, AdType type,
                                                          bool watched) { self.OnAdClosed(type, watched); }));
    // Must come before the first answer is shown, because ShowCompletion replaces the sprite and
    // later needs this one to restore the unfinished look.
    if (engine::Image* image = AssignmentsImage.Get())
        DefaultAssignmentSprite = image->GetSprite();
    // Without a login no request is made here; Setup has to be called later to start the cycle.
    if (GlobalGameVariables::Instance().IsLoggedIn)
        Setup();
}

void DailyAssignmentManager::OnFrame() {
    // Takes at most one action per frame. The action gets the component as an argument, so the
    // worker never holds a pointer to it.
    if (std::optional<MainThreadAction> action = MainThreadCallback->Take())
        (*action)(*this);
}

void DailyAssignmentManager::Setup() {
    // Makes repeated calls harmless once an answer is held. Code that wants a new fetch through
    // Setup must reset the answer first, as CountdownTime does.
    if (assignmentsResponse)
        return;
    ShowLoadingOnCards();
    Rewards.clear();
    rewardIndex = 0;
    PlayFabInterface::GetDailyAssignments(
        Completion(&DailyAssignmentManager::HandleDailyAssignmentsResponse));
}

// Checks the balance locally before asking the backend. The request bypasses Setup, since an
// answer is normally held at this point; the old one stays until the new one has been parsed and
// replaces it.
void DailyAssignmentManager::RefreshAssignments() {
    const int currency = Utils::GetCurrencyAmount();
    if (currency < Constants::REFRESH_ASSIGNMENTS_COST) {
        UI::BuyMoreCurrencyModal* modal = BuyMoreCurrencyModal.Get();
        UI::MainMenu2* menu = MainMenu.Get();
        if (!modal || !menu) {
            engine::Log::Error("DailyAssignmentManager has no BuyMoreCurrencyModal or MainMenu to show");
            return;
        }
        // The modal is told the shortfall, not the price: with a cost of 100 and a balance of 60
        // it would get 40. It is set before the page is pushed, so the modal has the figure when
        // it opens.
        modal->RequiredCurrency = Constants::REFRESH_ASSIGNMENTS_COST - currency;
        menu->PushPage(*modal);
        return;
    }
    ShowLoadingOnCards();
    PlayFabInterface::RefreshAssignments(Completion(&DailyAssignmentManager::HandleDailyAssignmentsResponse));
}

void DailyAssignmentManager::ShowLoadingOnCards() {
    for (const engine::Handle<AssignmentUI>& card : Assignments)
        if (AssignmentUI* target = card.Get())
            target->ShowLoading();
}

void DailyAssignmentManager::HandleDailyAssignmentsResponse(const Response& response) {
    if (response.IsSuccess && response.ResponseData.has_value()) {
        // The pointer form of any_cast gives null on another type instead of throwing, so a
        // successful response with an unexpected payload falls through to the error below.
        if (const auto* data = std::any_cast<nlohmann::json>(&response.ResponseData)) {
            ParseOnWorker(*data);
            return;
        }
    }
    // A response marked as successful that reaches this point had no usable data, so its message
    // is ignored and the generic text is used.
    const std::string text = response.IsSuccess || response.ErrorMessage.Message.empty()
                                 ? std::string("Unknown error")
                                 : response.ErrorMessage.Message;
    engine::Log::Error("Error fetching assignments: " + text);
    for (const engine::Handle<AssignmentUI>& card : Assignments)
        if (AssignmentUI* target = card.Get())
            target->SetError("<color=#ff0000>Error: " + text + "</color>");
}

// Takes the JSON by value because the job may run after the response has gone.
void DailyAssignmentManager::ParseOnWorker(nlohmann::json data) {
    Executor().Submit(
        [slot = MainThreadCallback, clock = GetWorld().Config().wallClock, data = std::move(data)]() {
            // Held by a shared pointer so that the stored action stays copyable, as std::function
            // requires, while the record can still be moved into the held answer.
            auto parsed = std::make_shared<ParsedAnswer>(Parse(data, *clock));
            slot->Store([parsed](DailyAssignmentManager& self) {
                self.assignmentsResponse = std::move(parsed->record);
                if (!parsed->hasList)
                    self.assignmentsResponse->Assignments.clear();
                // Must be set before StartCountdown, which calls ShowAssignments, where the flag
                // decides whether there is a list to show.
                self.m_AnswerHasList = parsed->hasList;
                self.StartCountdown();
            });
        });
}

void DailyAssignmentManager::StartCountdown() {
    ShowAssignments();
    if (!assignmentsResponse)
        return;
    ResetTime = assignmentsResponse->ResetTime;
    // After a refresh the earlier countdown may still be running. Left alone, it would go on
    // beside the new one, and both would drop the answer and fetch when time ran out.
    StopRoutine(m_Countdown);
    m_Countdown = StartRoutine(CountdownTime());
}

void DailyAssignmentManager::ShowAssignments() {
    // For an unreadable answer the Setup call returns at once, since the record with the retry
    // time is held; the cards stay as they are until the countdown ends.
    if (!assignmentsResponse || !m_AnswerHasList) {
        Setup();
        return;
    }
    const std::vector<Assignment>& list = assignmentsResponse->Assignments;
    bool allCompleted = true;
    // Stops at the shorter of the two lists: surplus cards are left untouched, and surplus
    // assignments get no card.
    for (std::size_t i = 0; i < Assignments.size() && i < list.size(); ++i) {
        if (AssignmentUI* card = Assignments[i].Get()) {
            card->Setup(list[i]);
            // The cards are reused for later answers. Without clearing, a second showing would add
            // a second subscriber, and one click would send two collect requests.
            card->OnCollectReward.Clear();
            card->OnCollectReward.Subscribe(
                WhileAlive(*this, [](DailyAssignmentManager& self, const std::string& dataName, bool showAd) {
                    self.OnCollectReward(dataName, showAd);
                }));
        }
    }
    // Looks at the whole list, including assignments without a card. Progress of 5 out of 5 counts
    // as complete and 4 out of 5 does not; an empty list counts as all completed.
    for (const Assignment& a : list)
        allCompleted = allCompleted && a.Progress >= a.Amount;
    ShowCompletion(allCompleted);
}

void DailyAssignmentManager::ShowCompletion(bool allCompleted) {
    engine::Image* image = AssignmentsImage.Get();
    if (!image)
        return;
    image->SetSprite(allCompleted ? AllCompletedSprite : DefaultAssignmentSprite);
    image->SetColor(allCompleted ? engine::colors::kGreen : engine::colors::kWhite);
}

// Compares with the clock on every pass instead of counting down a number, so late or skipped
// ticks cannot add up to an error. A reset time already in the past skips the loop and fetches
// immediately.
engine::Routine DailyAssignmentManager::CountdownTime() {
    while (GetWorld().Clock().LocalNow() < ResetTime) {
        RemainingDuration = engine::SecondsBetween(GetWorld().Clock().LocalNow(), ResetTime);
        WriteRemaining();
        co_await engine::wait::Seconds(1.0f);
    }
    // Has to precede Setup, which would otherwise see a held answer and return, ending the cycle.
    assignmentsResponse.reset();
    Setup();
}

// Drops the fraction, then splits the seconds: 3725.8 becomes 3725, shown as 1h 2m 5s. Hours are
// taken modulo 24, so 90061 seconds reads 1h 1m 1s.
void DailyAssignmentManager::WriteRemaining() {
    const auto total = static_cast<long long>(std::floor(RemainingDuration));
    const long long hours = total / 3600 % 24;
    const long long minutes = total / 60 % 60;
    const long long seconds = total % 60;
    if (engine::Text* subtitle = SubtitleText.Get())
        subtitle->SetText(engine::Format(TIME_FORMAT, hours, minutes, seconds));
}

// Turns a member function into a backend callback. The handler runs on the component that
// WhileAlive passes in, not on a captured this pointer.
PlayFabInterface::Callback DailyAssignmentManager::Completion(
    void (DailyAssignmentManager::*handler)(const Response&)) {
    return WhileAlive(*this, [handler](DailyAssignmentManager& self, const Response& response) {
        (self.*handler)(response);
    });
}

}  // namespace QuarnSoftware::Dunmarch::UI
