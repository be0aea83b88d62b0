#pragma once
// The music of a match: a looping track per match state (ordinary round, boss round, low health,
// defeat, victory) cross-faded between two sources, a heartbeat while the player's health is low,
// and a sting when a round ends or the player dies. A round end or a death stops the heartbeat.
//
// Fades step 1 / AudioFadeFPS seconds apart and end at progress 1 (the curves are meant to reach
// 0 and 1 there); a new track stops unfinished fades.

#include <string>
#include <vector>

#include "core/Curve.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Event.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "match/GameState.h"
#include "match/RoundSpawner.h"

namespace engine {
class AudioSource;
}
namespace QuarnSoftware::Dunmarch {
class PlayerHealth;
}

namespace QuarnSoftware::Dunmarch::Audio {

class GameStateMusicPlayer : public engine::Component {
    DUNMARCH_COMPONENT(GameStateMusicPlayer)
public:
    using ClipList = std::vector<engine::AssetRef<engine::AudioClip>>;
    static constexpr const char* PLAY_HEARTBEAT = "PlayHeartbeat";

    // The two music sources cross-faded.
    std::vector<engine::Handle<engine::AudioSource>> BlendedAudioSources;
    engine::Handle<engine::AudioSource> OneShotAudioSource;
    engine::Handle<engine::AudioSource> HeartbeatAudioSource;
    ClipList HeartbeatClips;
    ClipList SpawningClips;
    ClipList BossClips;
    ClipList LowHealthClips;
    ClipList LoseClips;
    ClipList VictoryClips;
    // Volume over fade progress 0..1.
    Model::Curve FadeOutCurve;
    Model::Curve FadeInCurve;
    // Volume updates per second during a fade.
    int AudioFadeFPS = 30;
    // Seconds.
    float FadeDuration = 3;
    engine::AssetRef<engine::AudioClip> VictoryClip;
    engine::AssetRef<engine::AudioClip> DeathClip;
    engine::Handle<Dunmarch::RoundSpawner> RoundSpawner;
    engine::Handle<Dunmarch::PlayerHealth> PlayerHealth;
    // The source (0 or 1) playing the current music.
    int LastPlayedIndex = 0;
    // Seconds between fade steps (1 / AudioFadeFPS).
    float Wait1 = 0;
    float Wait2 = 0;
    engine::RoutineHandle FadeInCoroutine;
    engine::RoutineHandle FadeOutCoroutine;
    std::shared_ptr<const engine::AudioClip> CurrentHeartbeatClip;

    void OnGameStateChange(GameState newState, GameState oldState);
    void HandleRoundEvents(Dunmarch::RoundSpawner::RoundEventType Type, const std::string& message);
    void OnLowHealthReached(bool DroppedBelow);
    void PlayHeartbeat();
    void PlayLowHealthClip();
    void PlayFrom(const ClipList& clips);

protected:
    void OnCreate() override;

private:
    engine::AudioSource* Source(int index) const;
    engine::Routine FadeOut(engine::Handle<engine::AudioSource> source);
    engine::Routine FadeIn(engine::Handle<engine::AudioSource> source);
    float FadeProgress(float startTime) const;
    void PlaySting(const engine::AssetRef<engine::AudioClip>& clip);
};

}  // namespace QuarnSoftware::Dunmarch::Audio
