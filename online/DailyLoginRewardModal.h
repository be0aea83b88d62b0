#pragma once
// The main menu's modal that shows the daily login reward: the streak message, the reward toast
// and one circle per streak day. The main menu calls Setup with the daily check's answer and
// pushes the modal when the login was the first of the day.
//
// Sounds follow the page's rule: each cancels the pending "DisableAudioSource" call, switches the
// audio source on, plays its clip once and switches the source off again after the clip + 0.1 s.

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"
#include "online/DailyLoginRewardNotification.h"
#include "online/DailyRewardResponse.h"
#include "ui_toolkit/Page.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

class DailyLoginRewardModal : public QuarnSoftware::UI::Utility::Page {
    DUNMARCH_COMPONENT(DailyLoginRewardModal)
public:
    static constexpr const char* LOGIN_MESSAGE =
        "Congratulations on your {0} day streak!\r\nHere's your reward!";
    static constexpr const char* LOGIN_MESSAGE_1_DAY_STREAK = "Thanks for playing!\r\nHere's your reward!";
    static constexpr const char* NOT_REWARDED_WARNING = "Y u showing this when it's not rewarded login??";

    // Shown for a rewarded login.
    engine::Handle<engine::GameObject> RewardContainer;
    engine::Handle<engine::Text> RewardText;
    engine::Handle<Playfab::DailyLoginRewardNotification> DailyLoginRewardNotification;
    // One per streak day, in order.
    std::vector<engine::Handle<engine::Animator>> OrderedCircles;
    // Seconds between two circles.
    float AnimationDuration = 0.25f;
    // The streak of the last Setup.
    int Streak = 0;
    engine::AssetRef<engine::AudioClip> IncrementalClip;
    engine::AssetRef<engine::AudioClip> RewardClip;

    void Setup(const Models::DailyRewardResponse& response);
    void PlayRewardSound();
    void PlayIncrementalSound();
    // Zooms in one circle per streak day; a streak longer than the circles stops at the last one.
    engine::Routine AnimateCircles();
    // Starts AnimateCircles (a scene binding by name).
    void StartAnimateCircles();

private:
    void PlayPageSound(const engine::AssetRef<engine::AudioClip>& clip);
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
