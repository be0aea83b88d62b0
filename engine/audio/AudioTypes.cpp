/*
 * Hands the audio classes to the process-wide type registry, each one named by the template
 * argument of Add.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

namespace engine {

void RegisterAudioTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Add<AudioSource>();
    registry.Add<AudioClip>();
    registry.Add<AudioMixer>();
}

}  // namespace engine
