/*
 * Connects one shared callback to many widgets so that using them plays the same clip. The audio
 * source is taken at creation, and the widgets are searched once at start. Buttons come from this
 * object's own hierarchy, while event triggers and toggles come from the whole world and only when
 * their flags are set.
 */
#include "menus/ButtonClickSoundPlayer.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Toggle.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& ButtonClickSoundPlayer::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ButtonClickSoundPlayer, engine::Component>(
            "ButtonClickSoundPlayer", [](auto& t) {
                t.Field("Clip", &ButtonClickSoundPlayer::Clip)
                    .Field("IncludeEventTriggers", &ButtonClickSoundPlayer::IncludeEventTriggers)
                    .Field("IncludeToggles", &ButtonClickSoundPlayer::IncludeToggles)
                    .Method("PlayAudioClip", static_cast<void (ButtonClickSoundPlayer::*)()>(
                                                 &ButtonClickSoundPlayer::PlayAudioClip));
            });
    return type;
}

void ButtonClickSoundPlayer::OnCreate() {
    AudioSource = GetGameObject().GetComponent<engine::AudioSource>();
}

void ButtonClickSoundPlayer::OnStart() {
    // The callback holds a handle instead of a raw pointer, because widgets elsewhere in the scene
    // can outlive this component. Once it is gone, self.Get() gives null and the click stays
    // silent.
    const engine::Handle<ButtonClickSoundPlayer> self(this);
    auto play = [self] {
        if (ButtonClickSoundPlayer* player = self.Get())
            player->PlayAudioClip();
    };
    std::vector<engine::Button*> buttons;
    GetGameObject().GetComponentsInChildren(buttons);
    for (engine::Button* button : buttons)
        button->OnClick.Subscribe(play);
    if (IncludeEventTriggers) {
        for (engine::EventTrigger* trigger : GetWorld().FindObjectsOfType<engine::EventTrigger>())
            trigger->AddListener(engine::EventTriggerType::PointerUp, play);
    }
    if (IncludeToggles) {
        // The toggle event passes its new value, which this wrapper drops: switching on and
        // switching off sound the same.
        for (engine::Toggle* toggle : GetWorld().FindObjectsOfType<engine::Toggle>())
            toggle->OnValueChanged.Subscribe([play](bool) { play(); });
    }
}

void ButtonClickSoundPlayer::PlayAudioClip() {
    engine::AudioSource* source = AudioSource.Get();
    // Without a source or a clip the call does nothing, so the subscriptions above need no check
    // of their own.
    if (source && Clip)
        source->PlayOneShot(Clip.asset);
}

// This overload and the next fit events that carry an argument; both ignore it and play the same
// clip.
void ButtonClickSoundPlayer::PlayAudioClip(bool) {
    PlayAudioClip();
}

void ButtonClickSoundPlayer::PlayAudioClip(const engine::UiEventData&) {
    PlayAudioClip();
}

}  // namespace QuarnSoftware::Dunmarch::UI
