/*
 * Keeps a list of handles to the playing candidates and turns them into one list of voices for the
 * output. Sources enter through the constructor's scan of the world or through Add, and leave
 * through Remove or when Render finds that their handle no longer resolves. Render then lets each
 * source drop its ended voices before CurrentMix gathers the rest and scales them by group gain.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace engine {

AudioSystem::AudioSystem(World& world, std::string mixerPath) {
    if (!mixerPath.empty()) {
        if (auto mixer = world.Assets().Load<AudioMixer>(mixerPath)) {
            m_Mixer = *mixer;
        } else {
            Log::Error("AudioSystem: no mixer at '" + mixerPath + "'; mixer volumes cannot be set");
        }
    }
    for (AudioSource* source : world.FindObjectsOfType<AudioSource>()) {
        if (source->IsActiveAndEnabled())
            Add(*source);
    }
}

AudioSystem* AudioSystem::Of(World& world) {
    return world.GetSystem<AudioSystem>();
}

void AudioSystem::Add(AudioSource& source) {
    Handle<AudioSource> handle(source);
    // A source listed twice would put its voices into the mix twice.
    if (std::find(m_Sources.begin(), m_Sources.end(), handle) == m_Sources.end())
        m_Sources.push_back(handle);
}

void AudioSystem::Remove(AudioSource& source) {
    std::erase(m_Sources, Handle<AudioSource>(source));
}

float AudioSystem::GroupGain(const AudioSource& source) {
    if (source.OutputGroup.empty())
        return 1;
    // insert reports true just the first time a name goes in, so a missing group is logged once
    // although this runs for each source on each mix.
    if (!m_Mixer.HasGroup(source.OutputGroup) && m_ReportedGroups.insert(source.OutputGroup).second) {
        Log::Warning("AudioSystem: mixer '" + m_Mixer.Name + "' has no group '" + source.OutputGroup +
                     "'; its sources play unmixed");
    }
    return m_Mixer.GroupGain(source.OutputGroup);
}

std::vector<AudioVoice> AudioSystem::CurrentMix() {
    std::vector<AudioVoice> mix;
    for (const Handle<AudioSource>& handle : m_Sources) {
        AudioSource* source = handle.Get();
        // CurrentMix is public and may run between two Renders, when a handle can already be dead.
        if (!source)
            continue;
        float gain = GroupGain(*source);
        for (AudioVoice& voice : source->Voices()) {
            voice.gain *= gain;
            mix.push_back(std::move(voice));
        }
    }
    return mix;
}

void AudioSystem::Render() {
    // Dead handles must go first, because the loop below dereferences without a check.
    std::erase_if(m_Sources, [](const Handle<AudioSource>& handle) { return !handle; });
    for (const Handle<AudioSource>& handle : m_Sources)
        handle->DropEndedVoices();
    if (m_Output)
        m_Output->Mix(CurrentMix());
}

}  // namespace engine
