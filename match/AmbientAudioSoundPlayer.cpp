/*
 * Plays ambient sounds from living enemies, with one timer per enemy type. The tracker's events
 * mark a type as alive or gone in EnemyAudioConfigs, and a routine started in OnStart checks each
 * type at a fixed interval. CheckKind decides whether a sound is due, by elapsed time or by
 * chance, and PlaySoundForZombieType picks an enemy and plays one of its clips through a pooled
 * audio source. OnCreate must have set the pool for anything to be heard.
 */
#include "match/AmbientAudioSoundPlayer.h"

#include "enemies/AliveEnemyManager.h"
#include "enemies/Enemy.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "match/WhileAlive.h"

namespace QuarnSoftware::Dunmarch {

using A = AmbientAudioSoundPlayer;

const engine::TypeInfo& AmbientAudioSoundPlayer::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<A, engine::Component>("AmbientAudioSoundPlayer", [](auto& t) {
            t.Field("EnemyTracker", &A::EnemyTracker)
                .Field("MinDelayPerEnemy", &A::MinDelayPerEnemy)
                .Field("MaxDelayPerEnemy", &A::MaxDelayPerEnemy)
                .Field("LimitSpeedFactor", &A::LimitSpeedFactor)
                .Field("AudioSourcePrefab", &A::AudioSourcePrefab);
        });
    return type;
}

float AmbientAudioSoundPlayer::Now() const {
    return GetWorld().Time().Now();
}

void AmbientAudioSoundPlayer::OnCreate() {
    engine::Template source = GetWorld().Assets().LoadTemplate(AudioSourcePrefab);
    if (!source) {
        engine::Log::Error("AmbientAudioSoundPlayer " + Name() + " has no sound template \"" +
                           AudioSourcePrefab + "\": enemies make no sound");
        // Pool stays unset, so PlaySoundForZombieType later finds no source and returns without a
        // sound.
        return;
    }
    Pool = &engine::ObjectPool::GetOrCreate(
        GetWorld(), POOL_NAME, source,
        {.size = POOL_SIZE, .grow = true, .createAllAtOnce = true, .shared = true});
}

void AmbientAudioSoundPlayer::OnStart() {
    AliveEnemyManager* tracker = EnemyTracker.Get();
    // Without a tracker nothing is subscribed, and CheckKind finds no living enemies, so the
    // routine runs without playing.
    if (tracker) {
        for (const AliveEnemyManager::EnemyList& list : tracker->EnemiesAlive)
            EnemyAudioConfigs[list.Type] = EnemyAudioConfig{};
        tracker->OnAllEnemiesDied.Subscribe(
            WhileAlive(*this, [](A& self, const std::string& type) { self.OnAllEnemiesDied(type); }));
        tracker->OnFirstEnemySpawn.Subscribe(
            WhileAlive(*this, [](A& self, const std::string& type) { self.OnFirstEnemySpawn(type); }));
    }
    const float spread = MaxDelayPerEnemy - MinDelayPerEnemy;
    // Written as negated comparisons so that a NaN setting is caught as well as a zero or negative
    // one. This keeps the division below valid.
    if (!(spread > 0) || !(LimitSpeedFactor > 0)) {
        engine::Log::Warning(
            "AmbientAudioSoundPlayer " + Name() +
            ": MaxDelayPerEnemy must exceed MinDelayPerEnemy and LimitSpeedFactor be above 0; "
            "enemies groan only every MaxDelayPerEnemy seconds");
        simpleProbabilityOfPlayingEvent = 0;
    } else {
        // The chance per living enemy in one check. If CHECK_INTERVAL were 0.5, delays of 5 and 15
        // with a factor of 2 would give 0.5 / 10 / 2 = 0.025, so ten enemies would have a chance
        // of 0.25.
        simpleProbabilityOfPlayingEvent = CHECK_INTERVAL / spread / LimitSpeedFactor;
    }
    StartRoutine(CheckForSounds());
}

void AmbientAudioSoundPlayer::OnFirstEnemySpawn(const std::string& Type) {
    EnemyAudioConfig& config = EnemyAudioConfigs[Type];
    config.HasEnemiesAlive = true;
    // Starts the wait at the spawn; an older time could make a sound overdue at the very first
    // check.
    config.LastPlayTime = Now();
}

void AmbientAudioSoundPlayer::OnAllEnemiesDied(const std::string& Type) {
    EnemyAudioConfigs[Type].HasEnemiesAlive = false;
}

engine::Routine AmbientAudioSoundPlayer::CheckForSounds() {
    while (true) {
        // A sound may change the map's values, never its keys; walk a copy all the same.
        const auto configs = EnemyAudioConfigs;
        // The configs are those from the start of the pass, so a sound played for one type does
        // not alter the values read for the next.
        for (const auto& [kind, config] : configs)
            CheckKind(kind, config);
        co_await engine::wait::Seconds{CHECK_INTERVAL};
    }
}

void AmbientAudioSoundPlayer::CheckKind(const std::string& kind, const EnemyAudioConfig& config) {
    const AliveEnemyManager* tracker = EnemyTracker.Get();
    const auto* alive = tracker ? tracker->EnemiesOf(kind) : nullptr;
    // The flag and the tracker's list must both say that enemies live, since the flag changes only
    // through events.
    if (!config.HasEnemiesAlive || !alive || alive->empty())
        return;
    key = kind;
    // A type silent for MaxDelayPerEnemy plays without a roll, which bounds the wait however few
    // enemies there are.
    if (Now() >= config.LastPlayTime + MaxDelayPerEnemy) {
        PlaySoundForZombieType(kind);
        return;
    }
    // The chance grows with the number alive, so larger groups are heard more often.
    chance = simpleProbabilityOfPlayingEvent * static_cast<float>(alive->size());
    roll = engine::Random::Shared().Value();
    if (roll <= chance)
        PlaySoundForZombieType(kind);
}

void AmbientAudioSoundPlayer::PlaySoundForZombieType(const std::string& Key) {
    const AliveEnemyManager* tracker = EnemyTracker.Get();
    const auto* alive = tracker ? tracker->EnemiesOf(Key) : nullptr;
    // Keeps the random index below within a list that has at least one entry.
    if (!alive || alive->empty())
        return;
    i = engine::Random::Shared().Range(0, static_cast<int>(alive->size()));
    AudioEnemy = (*alive)[static_cast<std::size_t>(i)];
    // Set before the checks that follow, so a pick that yields no sound also restarts the wait
    // instead of being retried as overdue at each check.
    EnemyAudioConfigs[Key].LastPlayTime = Now();
    AI::Enemy* enemy = AudioEnemy.Get();
    // The handle may no longer lead to an enemy, and an enemy without clips would leave the choice
    // below nothing to pick.
    if (!enemy || enemy->AmbientSounds.empty())
        return;
    engine::ObjectPool* pool = Pool.Get();
    AudioSourceGameObject = pool ? pool->NextFree(engine::Vec3(0), engine::math::kIdentity) : nullptr;
    engine::GameObject* object = AudioSourceGameObject.Get();
    AudioSource = object ? object->GetComponent<engine::AudioSource>() : nullptr;
    engine::AudioSource* source = AudioSource.Get();
    // A source that is disabled, or whose object is inactive, is left where it is rather than
    // attached to the enemy.
    if (!source || !source->Enabled() || !object->ActiveInHierarchy())
        return;
    // At the enemy's origin, following it.
    source->GetTransform().SetParent(&enemy->GetTransform(), false);
    // One clip is drawn at random for each sound, so the same enemy can be heard with different
    // ones.
    const auto& clip = enemy->AmbientSounds[static_cast<std::size_t>(
        engine::Random::Shared().Range(0, static_cast<int>(enemy->AmbientSounds.size())))];
    source->PlayOneShot(clip.asset);
}

}  // namespace QuarnSoftware::Dunmarch
