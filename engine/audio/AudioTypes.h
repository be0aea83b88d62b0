#pragma once

namespace engine {

// Adds "AudioSource", "AudioClip" and "AudioMixer" to the global type registry. Safe to call more than once.
void RegisterAudioTypes();

}  // namespace engine
