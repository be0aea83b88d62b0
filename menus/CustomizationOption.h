#pragma once
// One pooled row of a customization slot: an option's name, icon and
// description, a background that fades between the chosen and the other colour,
// an "equipped" marker and the option's lock. A tap on an unlocked row plays
// the click sound and raises OnClick; a tap on a locked row does nothing.

#include <functional>

#include "core/Constants.h"
#include "core/PoolableObject.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/render/Color.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "menus/LockOverlay.h"

namespace QuarnSoftware::Dunmarch::UI {

class CustomizationOption : public ObjectPools::PoolableObject {
    DUNMARCH_COMPONENT(CustomizationOption)
public:
    using OnClickHandler = std::function<void()>;
    static constexpr const char* DISABLE_AUDIO_SOURCE = "DisableAudioSource";
    static constexpr const char* FADE_IN = "FadeIn";
    static constexpr const char* FADE_OUT = "FadeOut";
    // Steps of the background fade and the seconds between them.
    static constexpr int BACKGROUND_FADE_STEPS = 20;
    static constexpr float BACKGROUND_FADE_STEP_WAIT = 0.005f;

    engine::Color ActiveColor = Utility::Constants::QUARN_COLOR;
    engine::Color InactiveColor = Utility::Constants::COLOR_CCCCCC;
    // Taken from the row at creation; the click sound.
    engine::Handle<engine::AudioSource> AudioSource;
    engine::Handle<engine::Image> Icon;
    engine::Handle<engine::Text> Text;
    // Carries a canvas group (its fade group).
    engine::Handle<engine::Image> EquippedIcon;
    // Taken from EquippedIcon at creation; plays at speed 2.
    engine::Handle<engine::Animator> EquippedIconAnimator;
    engine::Handle<engine::Text> DescriptionText;
    bool Selected = false;
    engine::Event<> OnClick;
    // Taken at creation.
    engine::Handle<engine::EventTrigger> Trigger;
    engine::Handle<engine::Image> BackgroundImage;
    engine::Handle<UI::LockOverlay> LockOverlay;
    // Taken at creation; "FadeIn" and "FadeOut".
    engine::Handle<engine::Animator> Animator;
    engine::RoutineHandle BackgroundAnimationCoroutine;

    void Setup();
    void SetActive();
    void SetInactive();
    bool IsSelected() const { return Selected; }
    void SetSelected(bool selected) { Selected = selected; }
    // Milliseconds before the row fades in.
    void Enable(float Delay);
    void FadeIn();
    void Disable();
    // End of the fade-out animation.
    void OnFadedOut();
    // Clears the row's state and listeners and hands it back to its pool.
    void Reset();
    void DisableAudioSource();
    void SetupScrollPassthrough(engine::ScrollRect&) {}

protected:
    void OnCreate() override;

private:
    void HandleClick();
    void FadeBackgroundTo(const engine::Color& target);
    engine::Routine AnimateBackground(engine::Color start, engine::Color target);
    static void SetTrigger(const engine::Handle<engine::Animator>& animator, const char* trigger);
};

}  // namespace QuarnSoftware::Dunmarch::UI
