#pragma once
// Base of every menu page and modal. A page on top of its MenuController's stack takes input; a
// page below it or off the stack has its selectable widgets switched off (the stack switches them).
//
// Enter and Exit raise the pre-push / pre-pop event list, then set the animator trigger of the
// chosen animation ("SlideInLeft", "ZoomIn", "FadeOut", ...) and play the entry or exit sound. The
// page's audio source is switched on only while a page sound plays: each sound cancels the pending
// "DisableAudioSource" call and schedules a new one for its length + 0.1 s. The post-push and
// post-pop lists are raised by the page's animation clips through CallPostPushAction and
// CallPostPopAction (animation events), never by the stack.

#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneEvent.h"
#include "ui_toolkit/UIAnimationConstants.h"

namespace QuarnSoftware::UI::Utility {

class Page : public engine::Component {
    DUNMARCH_COMPONENT(Page)
public:
    static constexpr std::string_view SLIDE_IN_LEFT = "SlideInLeft";
    static constexpr std::string_view SLIDE_IN_TOP = "SlideInTop";
    static constexpr std::string_view SLIDE_IN_BOTTOM = "SlideInBottom";
    static constexpr std::string_view SLIDE_IN_RIGHT = "SlideInRight";
    static constexpr std::string_view SLIDE_OUT_LEFT = "SlideOutLeft";
    static constexpr std::string_view SLIDE_OUT_TOP = "SlideOutTop";
    static constexpr std::string_view SLIDE_OUT_BOTTOM = "SlideOutBottom";
    static constexpr std::string_view SLIDE_OUT_RIGHT = "SlideOutRight";
    static constexpr std::string_view DISABLE_AUDIO_SOURCE_METHOD_NAME = "DisableAudioSource";
    static constexpr std::string_view ENTRY_CLIP_MISSING_WARNING =
        "Entry Clip is not assigned - cannot play audio";
    static constexpr std::string_view EXIT_CLIP_MISSING_WARNING =
        "Exit Clip is not assigned - cannot play audio";

    // Both taken from the page's own object when it is created; either may be missing.
    engine::Handle<engine::AudioSource> audioSource;
    engine::Handle<engine::Animator> animator;
    // Covered by a newer page, this page plays its exit (silently); uncovered, its entry.
    bool ExitOnNewPagePush = false;
    engine::AssetRef<engine::AudioClip> EntryClip;
    engine::AssetRef<engine::AudioClip> ExitClip;
    UIAnimationConstants::EntryMode EntryMode = UIAnimationConstants::EntryMode::SLIDE;
    UIAnimationConstants::Direction EntryDirection = UIAnimationConstants::Direction::LEFT;
    UIAnimationConstants::EntryMode ExitMode = UIAnimationConstants::EntryMode::SLIDE;
    UIAnimationConstants::Direction ExitDirection = UIAnimationConstants::Direction::LEFT;
    engine::SceneEvent PrePushAction;
    engine::SceneEvent PostPushAction;
    engine::SceneEvent PrePopAction;
    engine::SceneEvent PostPopAction;

    virtual void Enter(bool playAudio);
    virtual void Exit(bool playAudio);
    virtual void CallPostPushAction();
    virtual void CallPostPopAction();
    virtual void SetExitOnNewPagePush(bool exitOnNewPagePush);
    virtual void SlideIn(bool playAudio);
    virtual void SlideOut(bool playAudio);
    virtual void ZoomIn(bool playAudio);
    virtual void ZoomOut(bool playAudio);
    virtual void FadeIn(bool playAudio);
    virtual void FadeOut(bool playAudio);
    virtual void PlayEntryClip(bool playAudio);
    virtual void PlayExitClip(bool playAudio);
    void DisableAudioSource();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void PlayClip(const engine::AssetRef<engine::AudioClip>& clip, std::string_view missingWarning,
                  bool playAudio);
};

}  // namespace QuarnSoftware::UI::Utility
