#pragma once
// Living enemies groan now and then: for each enemy kind with enemies alive, one ambient clip of a
// random enemy of the kind, from that enemy, at least every MaxDelayPerEnemy seconds and at random
// in between, more often the more of the kind are alive (a chance of
// (1/30) / (MaxDelayPerEnemy - MinDelayPerEnemy) / LimitSpeedFactor per enemy and check, checks
// 30 times a second). Owns the shared pool of sound objects that enemies find by POOL_NAME.

#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
class ObjectPool;
}  // namespace engine
namespace QuarnSoftware::Dunmarch::AI {
class Enemy;
}

namespace QuarnSoftware::Dunmarch {

class AliveEnemyManager;

class AmbientAudioSoundPlayer : public engine::Component {
    DUNMARCH_COMPONENT(AmbientAudioSoundPlayer)
public:
    static constexpr const char* POOL_NAME = "Enemy Sound Pool";
    static constexpr int POOL_SIZE = 10;
    // Seconds between checks.
    static constexpr float CHECK_INTERVAL = 1.0f / 30.0f;

    struct EnemyAudioConfig {
        // Game time of the kind's last sound.
        float LastPlayTime = 0;
        bool HasEnemiesAlive = false;
    };

    engine::Handle<AliveEnemyManager> EnemyTracker;
    // Seconds.
    float MinDelayPerEnemy = 15;
    float MaxDelayPerEnemy = 45;
    float LimitSpeedFactor = 3;
    // Template path of the sound object (an audio source).
    std::string AudioSourcePrefab;
    engine::Handle<engine::ObjectPool> Pool;
    engine::Handle<engine::GameObject> AudioSourceGameObject;
    engine::Handle<engine::AudioSource> AudioSource;
    // By enemy kind name.
    std::map<std::string, EnemyAudioConfig> EnemyAudioConfigs;
    float simpleProbabilityOfPlayingEvent = 0;
    float chance = 0;
    float roll = 0;
    std::string key;
    engine::Handle<AI::Enemy> AudioEnemy;
    int i = 0;

    void OnFirstEnemySpawn(const std::string& Type);
    void OnAllEnemiesDied(const std::string& Type);
    void PlaySoundForZombieType(const std::string& Key);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine CheckForSounds();
    void CheckKind(const std::string& kind, const EnemyAudioConfig& config);
    float Now() const;
};

}  // namespace QuarnSoftware::Dunmarch
