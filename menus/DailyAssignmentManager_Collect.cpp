/*
 * Collects the reward of a finished assignment, singly or doubled, and shows the result.
 * OnCollectReward either sends the request directly or first plays a video, in which case
 * OnAdClosed sends it; both ways end in OnCollectedAssignmentReward. The name of the assignment
 * waiting for the video and the set of doubled collections carry the state between these calls. A
 * successful answer queues the level-up banners, updates the card and, for experience, the local
 * statistics.
 */
#include "core/CollectAssignmentRewardResponse.h"
#include "core/Constants.h"
#include "core/ConstantsErrorMessages.h"
#include "core/GlobalGameVariables.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "menus/DailyAssignmentManager.h"

namespace QuarnSoftware::Dunmarch::UI {

using Model::API::CollectAssignmentRewardResponse;
using Social::Playfab::PlayFabInterface;
using Utility::Constants;
using Utility::GlobalGameVariables;

namespace {

// Compared with an assignment's RewardType; only this type changes the local statistics.
constexpr const char* EXPERIENCE_REWARD = "EXP";
constexpr const char* UNKNOWN_ERROR = "Unknown error";

}  // namespace

void DailyAssignmentManager::OnCollectReward(const std::string& dataName, bool showAd) {
    if (AssignmentUI* card = FindCard(dataName))
        card->ShowLoading();
    if (!showAd) {
        PlayFabInterface::CollectAssignmentReward(
            dataName, false, Completion(&DailyAssignmentManager::OnCollectedAssignmentReward));
        return;
    }
    // Must be set before ShowAd, because the closing event carries only the ad type and the
    // watched flag, and OnAdClosed reads the name from here.
    WatchingAdForDataName = dataName;
    if (IAP::VideoAdPlayer* player = AdPlayer.Get()) {
        player->ShowAd(AdType::ASSIGNMENT_COLLECTION);
        return;
    }
    engine::Log::Error("DailyAssignmentManager has no AdPlayer; collecting without the video");
    // Takes the same path as a video closed early, so the player still gets the single reward.
    OnAdClosed(AdType::ASSIGNMENT_COLLECTION, false);
}

void DailyAssignmentManager::OnAdClosed(AdType watchType, bool watchedAd) {
    // The player reports other kinds of ads through the same event; those must not trigger a
    // collection.
    if (watchType != AdType::ASSIGNMENT_COLLECTION)
        return;
    // A video that was not watched to satisfaction still leads to a request, only without
    // doubling. The mark is kept until ApplyCollected uses it up.
    if (watchedAd)
        m_DoubledCollections.insert(WatchingAdForDataName);
    PlayFabInterface::CollectAssignmentReward(
        WatchingAdForDataName, watchedAd, Completion(&DailyAssignmentManager::OnCollectedAssignmentReward));
}

void DailyAssignmentManager::OnCollectedAssignmentReward(const Response& response) {
    // Null both for a failed response and for a payload of another type, so one check covers them.
    // A refusal inside a readable answer brings its own message; otherwise the message of the
    // response is used.
    const auto* answer =
        response.IsSuccess ? std::any_cast<CollectAssignmentRewardResponse>(&response.ResponseData) : nullptr;
    if (!answer || !answer->Success) {
        const std::string& message = answer ? answer->Error.Message : response.ErrorMessage.Message;
        ShowCollectError(message.empty() ? UNKNOWN_ERROR : message);
        return;
    }
    Rewards = answer->LevelUpRewards;
    rewardIndex = 0;
    // Schedules one call per reward at fixed distances: three rewards appear after 0, 2.25 and 4.5
    // seconds. The calls carry no index and rely on rewardIndex, which is why it is reset first.
    for (std::size_t i = 0; i < Rewards.size(); ++i)
        Invoke(SHOW_UNLOCK_REWARD, static_cast<float>(i) * REWARD_INTERVAL, [this] { ShowUnlockReward(); });
    AssignmentUI* card = FindCard(answer->DataName);
    if (!card) {
        engine::Log::Error("Could not find " + answer->DataName +
                           " Assignment in AssignmentUI list! Some errror from PlayFab?");
        return;
    }
    card->HideLoading();
    card->FadeInCollected();
    ApplyCollected(*card, static_cast<int>(answer->LevelUpRewards.size()));
}

// The facade has already set the GP balance; experience is mirrored here so that the level bar
// moves before the next statistics fetch.
void DailyAssignmentManager::ApplyCollected(AssignmentUI& card, int levelUps) {
    const Model::API::Assignment& assignment = card.Assignment;
    // The erase stands first so that it runs even when the record already says doubled. It also
    // precedes the reward type check, so the mark is used up for other rewards too.
    const bool doubled =
        m_DoubledCollections.erase(assignment.DataName) > 0 || assignment.WasCollectedForDouble;
    if (assignment.RewardType != EXPERIENCE_REWARD)
        return;
    auto& stats = GlobalGameVariables::Instance().PlayerStats;
    // A reward of 50 adds 100 when doubled. Both statistics are changed before the indicator is
    // asked to animate.
    stats.Experience += doubled ? assignment.RewardAmount * 2 : assignment.RewardAmount;
    stats.Level += levelUps;
    if (UI::PlayerLevelProgressIndicator* indicator = PlayerLevelProgressIndicator.Get())
        indicator->IncrementalAnimation();
}

void DailyAssignmentManager::ShowCollectError(const std::string& message) {
    UI::MainMenu2* menu = MainMenu.Get();
    if (!menu) {
        engine::Log::Error("DailyAssignmentManager has no MainMenu to show: " + message);
        return;
    }
    menu->ShowError(Constants::ErrorMessages::CollectAssignment::TITLE,
                    engine::Format(Constants::ErrorMessages::CollectAssignment::MESSAGE, message), true,
                    true);
}

void DailyAssignmentManager::ShowUnlockReward() {
    UI::LevelUpReward* banner = RewardsNotification.Get();
    if (banner && !Rewards.empty() && rewardIndex < static_cast<int>(Rewards.size()))
        banner->Show(Rewards[rewardIndex]);
    // Advances even when no banner could be shown, so a later call shows its own reward and not a
    // skipped one.
    ++rewardIndex;
}

// Searches by the assignment the card currently holds and returns the first match. Null means no
// live card has it, which callers must check.
AssignmentUI* DailyAssignmentManager::FindCard(const std::string& dataName) const {
    for (const engine::Handle<AssignmentUI>& card : Assignments)
        if (AssignmentUI* target = card.Get(); target && target->Assignment.DataName == dataName)
            return target;
    return nullptr;
}

}  // namespace QuarnSoftware::Dunmarch::UI
