/*
 * Plays a particle effect together with a sound and disables the audio source when the particles
 * report that they have stopped. Play starts both and subscribes to the stop event on its first
 * run with a particle system; OnParticlesStopped then does the switching off. Either handle may be
 * empty, and the other part still plays.
 */
#include "match/hud/FireworksPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/ParticleSystem.h"
#include "match/WhileAlive.h"

namespace QuarnSoftware::Dunmarch {

const engine::TypeInfo& FireworksPlayer::StaticType() {
    using F = FireworksPlayer;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<F, engine::Component>("FireworksPlayer", [](auto& t) {
            t.Field("ParticleSystem", &F::ParticleSystem)
                .Field("AudioSource", &F::AudioSource)
                .Method("Play", &F::Play);
        });
    return type;
}

void FireworksPlayer::Play() {
    if (engine::AudioSource* sound = AudioSource.Get()) {
        // Must come before the sound's Play: the end of an earlier run left the source disabled.
        sound->SetEnabled(true);
        sound->Play();
    }
    engine::ParticleSystem* particles = ParticleSystem.Get();
    if (!particles)
        return;
    particles->Play();
    particles->StopAction = engine::ParticleStopAction::Callback;
    // One listener however often the fireworks play.
    if (!m_ListeningForStop) {
        particles->Stopped.Subscribe(
            WhileAlive(*this, [](FireworksPlayer& self) { self.OnParticlesStopped(); }));
        m_ListeningForStop = true;
    }
}

void FireworksPlayer::OnParticlesStopped() {
    if (engine::AudioSource* sound = AudioSource.Get())
        sound->SetEnabled(false);
}

}  // namespace QuarnSoftware::Dunmarch
