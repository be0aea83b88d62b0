/*
 * Turns a page's entry and exit settings into animator triggers and sounds. Creation looks up the
 * animator and audio source and switches the page's active widgets off; start sets the source up
 * for one-shot use. Enter and Exit raise their event list, then pick a slide, zoom or fade method
 * by mode. That method sets the trigger and goes through PlayEntryClip or PlayExitClip to the
 * shared PlayClip, which switches the source on and schedules DisableAudioSource to switch it off
 * again.
 */
#include "ui_toolkit/Page.h"

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "ui_toolkit/AnimatorTriggers.h"

namespace QuarnSoftware::UI::Utility {

namespace {

// Extra seconds the audio source stays on after a page sound ends.
constexpr float kAudioSourceGrace = 0.1f;

// The enumerators return inside the switch. The last return is for a number outside the enum,
// which a cast could produce, and treats it as LEFT.
std::string_view SlideInTrigger(UIAnimationConstants::Direction direction) {
    switch (direction) {
        case UIAnimationConstants::Direction::TOP:
            return Page::SLIDE_IN_TOP;
        case UIAnimationConstants::Direction::RIGHT:
            return Page::SLIDE_IN_RIGHT;
        case UIAnimationConstants::Direction::BOTTOM:
            return Page::SLIDE_IN_BOTTOM;
        case UIAnimationConstants::Direction::LEFT:
            return Page::SLIDE_IN_LEFT;
    }
    return Page::SLIDE_IN_LEFT;
}

std::string_view SlideOutTrigger(UIAnimationConstants::Direction direction) {
    switch (direction) {
        case UIAnimationConstants::Direction::TOP:
            return Page::SLIDE_OUT_TOP;
        case UIAnimationConstants::Direction::RIGHT:
            return Page::SLIDE_OUT_RIGHT;
        case UIAnimationConstants::Direction::BOTTOM:
            return Page::SLIDE_OUT_BOTTOM;
        case UIAnimationConstants::Direction::LEFT:
            return Page::SLIDE_OUT_LEFT;
    }
    return Page::SLIDE_OUT_LEFT;
}

// The selectables of the object and of its descendants whose own active flags are set. While a
// tree is being activated its children are not yet active in the hierarchy when the parent's
// creation hook runs, so the flags are read directly.
void CollectActiveSelectables(const engine::GameObject& object, std::vector<engine::Selectable*>& out) {
    // An inactive object ends the walk here, so a widget that is itself active but lies under an
    // inactive parent is skipped too.
    if (!object.ActiveSelf())
        return;
    for (engine::Selectable* selectable : object.GetComponents<engine::Selectable>())
        out.push_back(selectable);
    for (const engine::Transform* child : object.GetTransform().Children())
        CollectActiveSelectables(child->GetGameObject(), out);
}

}  // namespace

// The description is built once, on the first call, and shared afterwards. Members are registered
// under the given strings, so renaming a C++ member does not rename its entry. Enter, Exit and the
// other virtual methods are registered as member pointers, so a call through them still reaches a
// derived page's override.
const engine::TypeInfo& Page::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Page, engine::Component>("Page", [](auto& t) {
            t.Field("ExitOnNewPagePush", &Page::ExitOnNewPagePush)
                .Field("EntryClip", &Page::EntryClip)
                .Field("ExitClip", &Page::ExitClip)
                .Field("EntryMode", &Page::EntryMode)
                .Field("EntryDirection", &Page::EntryDirection)
                .Field("ExitMode", &Page::ExitMode)
                .Field("ExitDirection", &Page::ExitDirection)
                .Field("PrePushAction", &Page::PrePushAction)
                .Field("PostPushAction", &Page::PostPushAction)
                .Field("PrePopAction", &Page::PrePopAction)
                .Field("PostPopAction", &Page::PostPopAction)
                .Method("Enter", &Page::Enter)
                .Method("Exit", &Page::Exit)
                .Method("CallPostPushAction", &Page::CallPostPushAction)
                .Method("CallPostPopAction", &Page::CallPostPopAction)
                .Method("SetExitOnNewPagePush", &Page::SetExitOnNewPagePush)
                .Method("DisableAudioSource", &Page::DisableAudioSource);
        });
    return type;
}

// Both handles are looked up once and kept, so a component added to the object later is not picked
// up.
void Page::OnCreate() {
    audioSource = GetGameObject().GetComponent<engine::AudioSource>();
    animator = GetGameObject().GetComponent<engine::Animator>();
    // Only the widgets active now: the stack switches every widget, inactive ones too, later.
    std::vector<engine::Selectable*> selectables;
    CollectActiveSelectables(GetGameObject(), selectables);
    for (engine::Selectable* selectable : selectables)
        selectable->SetEnabled(false);
}

// Page sounds are one-shots started by PlayClip, so the source must neither start nor repeat a
// clip of its own. A spatial blend of 0 makes them plain 2D sound.
void Page::OnStart() {
    if (engine::AudioSource* source = audioSource.Get()) {
        source->PlayOnAwake = false;
        source->Loop = false;
        source->SetSpatialBlend(0);
    }
}

// The event list runs before EntryMode is read, so a listener that changes the mode or the
// direction still affects this entry.
void Page::Enter(bool playAudio) {
    if (!PrePushAction.IsEmpty())
        PrePushAction.Invoke();
    switch (EntryMode) {
        case UIAnimationConstants::EntryMode::SLIDE:
            SlideIn(playAudio);
            break;
        case UIAnimationConstants::EntryMode::ZOOM:
            ZoomIn(playAudio);
            break;
        case UIAnimationConstants::EntryMode::FADE:
            FadeIn(playAudio);
            break;
        // The pre-push list has been raised by now, but no trigger is set, no sound plays and a
        // missing clip is not reported.
        case UIAnimationConstants::EntryMode::DO_NOTHING:
            break;
    }
}

// Works as Enter does, with the pre-pop list and the exit settings. The two modes are independent:
// a page can slide in and fade out.
void Page::Exit(bool playAudio) {
    if (!PrePopAction.IsEmpty())
        PrePopAction.Invoke();
    switch (ExitMode) {
        case UIAnimationConstants::EntryMode::SLIDE:
            SlideOut(playAudio);
            break;
        case UIAnimationConstants::EntryMode::ZOOM:
            ZoomOut(playAudio);
            break;
        case UIAnimationConstants::EntryMode::FADE:
            FadeOut(playAudio);
            break;
        case UIAnimationConstants::EntryMode::DO_NOTHING:
            break;
    }
}

// Enter does not wait for this list or raise it, so work placed here depends on something else
// calling this method.
void Page::CallPostPushAction() {
    if (!PostPushAction.IsEmpty())
        PostPushAction.Invoke();
}

void Page::CallPostPopAction() {
    if (!PostPopAction.IsEmpty())
        PostPopAction.Invoke();
}

void Page::SetExitOnNewPagePush(bool exitOnNewPagePush) {
    ExitOnNewPagePush = exitOnNewPagePush;
}

// The trigger and the sound are set off in the same call, so the sound does not wait for the
// animation. An override replaces both unless it calls PlayEntryClip itself.
void Page::SlideIn(bool playAudio) {
    SetTrigger(animator, SlideInTrigger(EntryDirection));
    PlayEntryClip(playAudio);
}

void Page::SlideOut(bool playAudio) {
    SetTrigger(animator, SlideOutTrigger(ExitDirection));
    PlayExitClip(playAudio);
}

void Page::ZoomIn(bool playAudio) {
    SetTrigger(animator, UIAnimationConstants::ZOOM_IN);
    PlayEntryClip(playAudio);
}

void Page::ZoomOut(bool playAudio) {
    SetTrigger(animator, UIAnimationConstants::ZOOM_OUT);
    PlayExitClip(playAudio);
}

void Page::FadeIn(bool playAudio) {
    SetTrigger(animator, UIAnimationConstants::FADE_IN);
    PlayEntryClip(playAudio);
}

void Page::FadeOut(bool playAudio) {
    SetTrigger(animator, UIAnimationConstants::FADE_OUT);
    PlayExitClip(playAudio);
}

void Page::PlayEntryClip(bool playAudio) {
    PlayClip(EntryClip, ENTRY_CLIP_MISSING_WARNING, playAudio);
}

void Page::PlayExitClip(bool playAudio) {
    PlayClip(ExitClip, EXIT_CLIP_MISSING_WARNING, playAudio);
}

void Page::PlayClip(const engine::AssetRef<engine::AudioClip>& clip, std::string_view missingWarning,
                    bool playAudio) {
    // This check comes before playAudio is looked at, so a silent call with no clip logs the
    // warning too. It also guards the use of the clip's length below.
    if (!clip) {
        engine::Log::Warning(missingWarning);
        return;
    }
    if (!playAudio)
        return;
    // A switch-off left over from an earlier sound would cut this one short. With a 2 s clip
    // started at 0 s and another at 1.5 s, the first call, due at 2.1 s, is cancelled and the new
    // one comes at 3.6 s.
    CancelInvoke(DISABLE_AUDIO_SOURCE_METHOD_NAME);
    if (engine::AudioSource* source = audioSource.Get()) {
        // The source may have been switched off after the previous sound, so it is enabled before
        // it is asked to play.
        source->SetEnabled(true);
        source->PlayOneShot(clip);
    }
    const float delay = static_cast<float>(clip->Seconds()) + kAudioSourceGrace;
    // Scheduled under the same name that CancelInvoke uses above; if the two names differed,
    // pending calls would no longer be cancelled.
    Invoke(std::string(DISABLE_AUDIO_SOURCE_METHOD_NAME), delay, [this] { DisableAudioSource(); });
}

// Does nothing without a source, so PlayClip can schedule it without checking for one.
void Page::DisableAudioSource() {
    if (engine::AudioSource* source = audioSource.Get())
        source->SetEnabled(false);
}

}  // namespace QuarnSoftware::UI::Utility
