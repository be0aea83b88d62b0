/*
 * Runs one pooled row: its click with sound, its selected look and its return to the pool. Setup
 * wires the click, Enable shows the row, and FadeIn brings the look in line with Selected through
 * SetActive or SetInactive. Hiding takes two steps: Disable only triggers the fade, and OnFadedOut
 * switches the object off. Reset clears the selection and the listeners, so OnClick needs its
 * listeners added again before the next use.
 */
#include "menus/CustomizationOption.h"

#include "engine/core/GameObject.h"
#include "engine/render/Color.h"
#include "engine/ui/CanvasGroup.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& CustomizationOption::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<CustomizationOption, PoolableObject>(
        "CustomizationOption", [](auto& t) {
            t.Field("ActiveColor", &CustomizationOption::ActiveColor)
                .Field("InactiveColor", &CustomizationOption::InactiveColor)
                .Field("Icon", &CustomizationOption::Icon)
                .Field("Text", &CustomizationOption::Text)
                .Field("EquippedIcon", &CustomizationOption::EquippedIcon)
                .Field("DescriptionText", &CustomizationOption::DescriptionText)
                .Field("Selected", &CustomizationOption::Selected)
                .Field("BackgroundImage", &CustomizationOption::BackgroundImage)
                .Field("LockOverlay", &CustomizationOption::LockOverlay)
                .Method("FadeIn", &CustomizationOption::FadeIn)
                .Method("Disable", &CustomizationOption::Disable)
                .Method("OnFadedOut", &CustomizationOption::OnFadedOut)
                .Method("DisableAudioSource", &CustomizationOption::DisableAudioSource);
        });
    return type;
}

void CustomizationOption::OnCreate() {
    engine::GameObject& row = GetGameObject();
    AudioSource = row.GetComponent<engine::AudioSource>();
    // On only while the click sound plays.
    if (engine::AudioSource* audio = AudioSource.Get()) {
        audio->PlayOnAwake = false;
        audio->SetEnabled(false);
    }
    Trigger = row.GetComponent<engine::EventTrigger>();
    Animator = row.GetComponent<engine::Animator>();
    if (engine::Image* icon = EquippedIcon.Get())
        EquippedIconAnimator = icon->GetGameObject().GetComponent<engine::Animator>();
    if (engine::Animator* animator = EquippedIconAnimator.Get())
        animator->Speed = 2;
}

void CustomizationOption::Setup() {
    engine::EventTrigger* trigger = Trigger.Get();
    if (!trigger)
        return;
    // The trigger keeps its entries private: clearing drops every entry, and a
    // row's trigger carries only its click.
    trigger->ClearEntries();
    // The listener goes through a handle, so a click that arrives after the row is gone finds null
    // and does nothing.
    engine::Handle<CustomizationOption> self(*this);
    trigger->AddListener(engine::EventTriggerType::PointerClick, [self] {
        if (CustomizationOption* row = self.Get())
            row->HandleClick();
    });
}

void CustomizationOption::HandleClick() {
    if (UI::LockOverlay* overlay = LockOverlay.Get(); overlay && overlay->GetGameObject().ActiveSelf())
        return;
    // Drops the switch-off still pending from an earlier click, which would otherwise cut the new
    // sound short.
    CancelInvoke(DISABLE_AUDIO_SOURCE);
    if (engine::AudioSource* audio = AudioSource.Get()) {
        audio->SetEnabled(true);
        audio->Play();
        const float length = audio->GetClip() ? static_cast<float>(audio->GetClip()->Seconds()) : 0.0f;
        // The extra tenth of a second lets the clip end first: a 0.4 second clip is switched off
        // after 0.5. Without a clip the length counts as 0.
        Invoke(DISABLE_AUDIO_SOURCE, length + 0.1f, [this] { DisableAudioSource(); });
    }
    OnClick.Invoke();
}

void CustomizationOption::SetActive() {
    SetTrigger(EquippedIconAnimator, FADE_IN);
    Selected = true;
    FadeBackgroundTo(ActiveColor);
}

void CustomizationOption::SetInactive() {
    // Only a row that was selected plays the icon's fade-out, so calling this on an unselected row
    // changes no more than its background.
    if (Selected)
        SetTrigger(EquippedIconAnimator, FADE_OUT);
    Selected = false;
    FadeBackgroundTo(InactiveColor);
}

void CustomizationOption::Enable(float Delay) {
    GetGameObject().SetActive(true);
    // Delay is in milliseconds: 250 gives 0.25 seconds. The object is switched on first, because
    // FadeBackgroundTo animates only a row that is active.
    if (Delay > 0)
        Invoke(FADE_IN, Delay / 1000.0f, [this] { FadeIn(); });
    else
        FadeIn();
}

void CustomizationOption::FadeIn() {
    SetTrigger(Animator, FADE_IN);
    if (Selected)
        SetActive();
    else
        SetInactive();
}

void CustomizationOption::Disable() {
    SetTrigger(Animator, FADE_OUT);
}

void CustomizationOption::OnFadedOut() {
    GetGameObject().SetActive(false);
}

void CustomizationOption::Reset() {
    Selected = false;
    SetTrigger(EquippedIconAnimator, FADE_OUT);
    if (engine::Image* icon = EquippedIcon.Get()) {
        if (auto* group = icon->GetGameObject().GetComponent<engine::CanvasGroup>())
            group->Alpha = 0;
    }
    // Listeners go before the row is handed back, or the next user of the pooled row would set off
    // the last one's actions. A row being destroyed is cleared but not returned.
    if (UI::LockOverlay* overlay = LockOverlay.Get())
        overlay->PostUnlockAction.RemoveAllListeners();
    OnClick.Clear();
    if (!IsBeingDestroyed())
        ReturnToParentPool();
}

void CustomizationOption::DisableAudioSource() {
    if (engine::AudioSource* audio = AudioSource.Get())
        audio->SetEnabled(false);
}

void CustomizationOption::FadeBackgroundTo(const engine::Color& target) {
    engine::Image* background = BackgroundImage.Get();
    if (!background)
        return;
    // The old fade stops first, or two routines would write the colour in turn. The new one starts
    // from the current colour, so an interrupted fade goes on without a jump.
    StopRoutine(BackgroundAnimationCoroutine);
    // A row that is not shown cannot run the fade; it takes its colour at once.
    if (!GetGameObject().ActiveInHierarchy()) {
        background->SetColor(target);
        return;
    }
    BackgroundAnimationCoroutine = StartRoutine(AnimateBackground(background->GetColor(), target));
}

engine::Routine CustomizationOption::AnimateBackground(engine::Color start, engine::Color target) {
    // The loop includes the last step, so the share runs from 0 to exactly 1 and the row ends on
    // the target colour.
    for (int i = 0; i <= BACKGROUND_FADE_STEPS; ++i) {
        if (engine::Image* background = BackgroundImage.Get())
            background->SetColor(
                engine::LerpColor(start, target, static_cast<float>(i) / BACKGROUND_FADE_STEPS));
        co_await engine::wait::Seconds{BACKGROUND_FADE_STEP_WAIT};
    }
}

void CustomizationOption::SetTrigger(const engine::Handle<engine::Animator>& animator, const char* trigger) {
    if (engine::Animator* target = animator.Get())
        target->SetTrigger(trigger);
}

}  // namespace QuarnSoftware::Dunmarch::UI
