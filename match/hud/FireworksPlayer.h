#pragma once
// Fireworks of a perfect round: the particle system plays with its sound, and the sound's source
// is switched off again once the particles have stopped.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace QuarnSoftware::Dunmarch {

class FireworksPlayer : public engine::Component {
    DUNMARCH_COMPONENT(FireworksPlayer)
public:
    engine::Handle<engine::ParticleSystem> ParticleSystem;
    engine::Handle<engine::AudioSource> AudioSource;

    void Play();

private:
    void OnParticlesStopped();

    bool m_ListeningForStop = false;
};

}  // namespace QuarnSoftware::Dunmarch
