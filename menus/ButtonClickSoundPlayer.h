#pragma once
// Plays a click sound for every button under its object and, when asked, for every event trigger
// (pointer up) and toggle (value change) of the scene. Only widgets active when it starts are covered.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UiEvents.h"

namespace QuarnSoftware::Dunmarch::UI {

class ButtonClickSoundPlayer : public engine::Component {
    DUNMARCH_COMPONENT(ButtonClickSoundPlayer)
public:
    engine::AssetRef<engine::AudioClip> Clip;
    // Its own audio source, taken when created.
    engine::Handle<engine::AudioSource> AudioSource;
    bool IncludeEventTriggers = false;
    bool IncludeToggles = false;

    void PlayAudioClip();
    void PlayAudioClip(bool);
    void PlayAudioClip(const engine::UiEventData&);

protected:
    void OnCreate() override;
    void OnStart() override;
};

}  // namespace QuarnSoftware::Dunmarch::UI
