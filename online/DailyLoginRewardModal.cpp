/*
 * Fills the reward modal from the daily check's answer, then plays its sounds and circle
 * animation. Setup stores the streak that AnimateCircles reads, so it has to run first; otherwise
 * the routine works with the earlier value, 0 by default. Both sounds go through PlayPageSound and
 * share one audio source and one named delayed call. The name "AnimateCircles" in the type info is
 * bound to StartAnimateCircles, which starts the routine.
 */
#include "online/DailyLoginRewardModal.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "ui_toolkit/AnimatorTriggers.h"
#include "ui_toolkit/UIAnimationConstants.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

namespace {

// Extra seconds the audio source stays on after a sound ends.
constexpr float kAudioSourceGrace = 0.1f;

}  // namespace

const engine::TypeInfo& DailyLoginRewardModal::StaticType() {
    using M = DailyLoginRewardModal;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<M, QuarnSoftware::UI::Utility::Page>("DailyLoginRewardModal", [](auto& t) {
            t.Field("RewardContainer", &M::RewardContainer)
                .Field("RewardText", &M::RewardText)
                .Field("DailyLoginRewardNotification", &M::DailyLoginRewardNotification)
                .Field("OrderedCircles", &M::OrderedCircles)
                .Field("AnimationDuration", &M::AnimationDuration)
                .Field("Streak", &M::Streak)
                .Field("IncrementalClip", &M::IncrementalClip)
                .Field("RewardClip", &M::RewardClip)
                .Method("PlayRewardSound", &M::PlayRewardSound)
                .Method("PlayIncrementalSound", &M::PlayIncrementalSound)
                .Method("AnimateCircles", &M::StartAnimateCircles);
        });
    return type;
}

void DailyLoginRewardModal::Setup(const Models::DailyRewardResponse& response) {
    if (response.IsRewardedLogin) {
        if (engine::GameObject* container = RewardContainer.Get())
            container->SetActive(true);
        if (engine::Text* text = RewardText.Get()) {
            // Only a streak of exactly 1 takes the fixed text; any other value fills {0}, so 5
            // gives "your 5 day streak".
            text->SetText(response.Streak == 1 ? std::string(LOGIN_MESSAGE_1_DAY_STREAK)
                                               : engine::Format(LOGIN_MESSAGE, response.Streak));
        }
        if (auto* notification = DailyLoginRewardNotification.Get()) {
            if (engine::Text* text = notification->Text.Get())
                text->SetText(std::to_string(response.Reward) + " GP!");
        }
        PlayRewardSound();
    } else {
        engine::Log::Warning(NOT_REWARDED_WARNING);
    }
    // Stored in both branches, so the circles follow the latest answer even when it carried no
    // reward.
    Streak = response.Streak;
}

void DailyLoginRewardModal::PlayRewardSound() {
    PlayPageSound(RewardClip);
}

void DailyLoginRewardModal::PlayIncrementalSound() {
    PlayPageSound(IncrementalClip);
}

void DailyLoginRewardModal::PlayPageSound(const engine::AssetRef<engine::AudioClip>& clip) {
    // A switch-off left from an earlier sound would cut this one short. With a 0.5 s clip it is
    // due at 0.6 s; a second play at 0.3 s cancels it and sets a new one for 0.9 s.
    CancelInvoke(DISABLE_AUDIO_SOURCE_METHOD_NAME);
    engine::AudioSource* source = audioSource.Get();
    if (source) {
        source->SetEnabled(true);
        if (clip)
            source->PlayOneShot(clip);
    }
    // Without a clip nothing plays, but the source is still switched off after 0.1 s.
    float length = clip ? static_cast<float>(clip->Seconds()) : 0.0f;
    Invoke(std::string(DISABLE_AUDIO_SOURCE_METHOD_NAME), length + kAudioSourceGrace,
           [this] { DisableAudioSource(); });
}

engine::Routine DailyLoginRewardModal::AnimateCircles() {
    // Copied before the first wait, so a Setup call during the animation does not change how many
    // circles are shown.
    const int streak = Streak;
    // Without a streak the routine plays one sound, waits once and touches no circle.
    if (streak <= 0) {
        PlayIncrementalSound();
        co_await engine::wait::Seconds(AnimationDuration);
        co_return;
    }
    co_await engine::wait::Seconds(AnimationDuration);
    // With 7 circles, a streak of 9 stops at 7. A streak of 3 at the default 0.25 s zooms circles
    // in at about 0.25, 0.5 and 0.75 s, and the routine ends at about 1 s.
    const int circles = std::min<int>(streak, static_cast<int>(OrderedCircles.size()));
    for (int i = 0; i < circles; ++i) {
        QuarnSoftware::UI::Utility::SetTrigger(OrderedCircles[static_cast<std::size_t>(i)],
                                QuarnSoftware::UI::Utility::UIAnimationConstants::ZOOM_IN);
        PlayIncrementalSound();
        co_await engine::wait::Seconds(AnimationDuration);
    }
}

void DailyLoginRewardModal::StartAnimateCircles() {
    StartRoutine(AnimateCircles());
}

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
