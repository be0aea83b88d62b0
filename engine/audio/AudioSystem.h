#pragma once
// The world's audio: the live mixer and, once per frame (render phase), the mix of every playing
// source for the AudioOutput. Sources keep their own playback state from the game clock, so they
// behave the same with or without this system; without an output (headless) the game is silent.

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Handle.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class AudioSource;
class World;

class AudioSystem : public WorldSystem {
public:
    // The game's mixer record (exposes "MasterVolume", "SoundFXVolume" and "MusicVolume").
    static constexpr std::string_view kGameMixerPath = "audio/GameMixer";

    // Loads the mixer record at mixerPath (empty: a mixer without groups or parameters; a path that
    // does not load is logged and gives the same).
    explicit AudioSystem(World& world, std::string mixerPath = std::string(kGameMixerPath));

    // The world's audio system, or nullptr when it has none.
    static AudioSystem* Of(World& world);

    // The live mixer; its values last until the world ends.
    AudioMixer& Mixer() { return m_Mixer; }
    const AudioMixer& Mixer() const { return m_Mixer; }

    // nullptr: silent.
    void SetOutput(std::shared_ptr<AudioOutput> output) { m_Output = std::move(output); }

    // Every voice playing now, with the mixer's group gains applied.
    std::vector<AudioVoice> CurrentMix();

    void Render() override;

    // Called by sources when they are enabled and disabled; repeats are harmless.
    void Add(AudioSource& source);
    void Remove(AudioSource& source);

private:
    float GroupGain(const AudioSource& source);

    AudioMixer m_Mixer;
    std::shared_ptr<AudioOutput> m_Output;
    std::vector<Handle<AudioSource>> m_Sources;
    std::set<std::string, std::less<>> m_ReportedGroups;
};

}  // namespace engine
