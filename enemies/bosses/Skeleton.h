#pragma once
// A melee boss that throws bones from Hard upwards and, on Nightmare and Challenge, summons skeleton adds
// around a point under the player's feet. It never combos.
//
// - "ThrowBone" every ThrowDelay s: SPECIAL_ATTACK, a bone from "Throwable Bones" 1 m above the Skeleton
//   towards the chased player, for 2 x Damage (it flies until it hits something)
// - "SpawnSkeletons" every SpawnSkeletonsDelay s: ATTACK3, SpawnSkeletonCount adds around the chased
//   player's position 1 m down
// - animation events Attack1 and Attack2 deal Damage to the melee victim, Attack3 Damage + 5

#include <string>

#include "enemies/bosses/Boss.h"
#include "enemies/bosses/BossKindSpecials.h"
#include "enemies/bosses/SkeletonScriptableObject.h"
#include "enemies/bosses/TimedSpecial.h"
#include "engine/core/ObjectPool.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

class SpawnEnemiesAtLocation;

class Skeleton : public BossWithTimedSpecials<SkeletonScriptableObject> {
    DUNMARCH_COMPONENT(Skeleton)
public:
    static constexpr const char* THROW_BONE_METHOD_NAME = "ThrowBone";
    static constexpr const char* SPAWN_SKELETONS_AROUND_PLAYER = "SpawnSkeletons";
    static constexpr const char* BONE_POOL_NAME = "Throwable Bones";
    static constexpr int BONE_POOL_SIZE = 5;
    // Extra damage of the third attack animation.
    static constexpr int ATTACK3_BONUS_DAMAGE = 5;
    static constexpr int BONE_DAMAGE_FACTOR = 2;

    Skeleton();

    // Template path of the bone (an EnemyBullet).
    std::string BonePrefab;
    engine::Handle<engine::ObjectPool> Pool;
    // Scene: the summoner the Skeleton moves under the player.
    engine::Handle<Bosses::SpawnEnemiesAtLocation> SpawnEnemiesAtLocation;
    // Seconds between bone throws and between summonings.
    float ThrowDelay = 12;
    float SpawnSkeletonsDelay = 20;
    int SpawnSkeletonCount = 3;
    TimedSpecial ThrowBoneSpecial{THROW_BONE_METHOD_NAME};
    TimedSpecial SpawnSkeletonsSpecial{SPAWN_SKELETONS_AROUND_PLAYER};

    float ExpectedThrowBoneTime() const { return ThrowBoneSpecial.ExpectedTime; }
    float ExpectedSpawnSkeletonsTime() const { return SpawnSkeletonsSpecial.ExpectedTime; }

    void SetupFromScriptableObject(SkeletonScriptableObject& configuration,
                                   const Model::DifficultyMultiplier& difficultyMultiplier,
                                   int Level) override;
    void UpdateStatsFromDifficulty(SkeletonScriptableObject& configuration,
                                   const Model::DifficultyMultiplier& multiplier, int Level) override;
    void HandleSpecialAttack1() override;
    void HandleSpecialAttack2() override;
    void DoAttack() override;

    // Animation events on the melee victim.
    void Attack1();
    void Attack2();
    void Attack3();
    void ThrowBone();
    void SpawnSkeletons();

protected:
    void OnStart() override;

private:
    void DamageMeleeVictim(int damage);
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
