#pragma once
// A mixer shaped like the game's: Master with SoundFX and Music below it; music starts at -6 dB.

#include "engine/audio/AudioMixer.h"

namespace testing_support {

inline engine::AudioMixer TestMixer() {
    engine::AudioMixer mixer;
    mixer.Name = "Test";
    mixer.Parameters = {{"MasterVolume", 0}, {"SoundFXVolume", 0}, {"MusicVolume", -6}};
    mixer.Groups = {{"Master", "", "MasterVolume"},
                    {"SoundFX", "Master", "SoundFXVolume"},
                    {"Music", "Master", "MusicVolume"}};
    return mixer;
}

}  // namespace testing_support
