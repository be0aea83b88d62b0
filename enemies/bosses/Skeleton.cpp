/*
 * Runs the Skeleton boss: melee hits from animation events plus two repeating specials, a bone
 * throw and a summoning at the chased player's position. Setup scales the configuration for
 * difficulty, copies it into fields and hands the summon count to the spawner. Each special
 * re-arms itself at its end, even when it had nothing to throw or nobody to summon at. The bone
 * pool is created at start; until it exists, a throw is only an animation.
 */
#include "enemies/bosses/Skeleton.h"

#include <cmath>

#include "core/DifficultyMultiplier.h"
#include "enemies/EnemyBullet.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "enemies/bosses/BossAttackRadius.h"
#include "enemies/bosses/BossKindParts.h"
#include "enemies/bosses/SpawnEnemiesAtLocation.h"
#include "engine/animation/Animator.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

// Links the timers to their actions through lambdas that capture this, so the object must stay at
// its address.
Skeleton::Skeleton() {
    m_Specials.Add(ThrowBoneSpecial, [this] { ThrowBone(); });
    m_Specials.Add(SpawnSkeletonsSpecial, [this] { SpawnSkeletons(); });
}

// Without a bone template, or with one that does not load, Pool stays empty and ThrowBone skips
// the bone.
void Skeleton::OnStart() {
    BossWithTimedSpecials::OnStart();
    if (BonePrefab.empty())
        return;
    engine::Template bone = GetWorld().Assets().LoadTemplate(BonePrefab);
    if (!bone) {
        engine::Log::Warning("Bone template \"" + BonePrefab + "\" of " + Name() + " does not load");
        return;
    }
    // This pool may grow, so a throw is not held up by bones that are still flying.
    Pool = &engine::ObjectPool::GetOrCreate(
        GetWorld(), BONE_POOL_NAME, bone,
        {.size = BONE_POOL_SIZE, .grow = true, .createAllAtOnce = true, .shared = true});
}

// Changes the configuration in place, so it should be applied once per copy. Both delays shrink
// with the attack speed multiplier, and the summon count grows; without an adjusted multiplier the
// values stay as configured.
void Skeleton::UpdateStatsFromDifficulty(SkeletonScriptableObject& c,
                                         const Model::DifficultyMultiplier& multiplier, int Level) {
    BossWithTimedSpecials::UpdateStatsFromDifficulty(c, multiplier, Level);
    if (!LevelAdjustedDifficultyMultiplier)
        return;
    const Model::DifficultyMultiplier& m = *LevelAdjustedDifficultyMultiplier;
    c.ThrowDelay = EnemyScriptableObject::ScaleDurationDown(c.ThrowDelay, m.AttackSpeedMultiplier);
    c.SpawnSkeletonsDelay =
        EnemyScriptableObject::ScaleDurationDown(c.SpawnSkeletonsDelay, m.AttackSpeedMultiplier);
    // The extra skeletons are rounded up, so any positive multiplier adds at least one to a
    // positive count. With a count of 3 and a multiplier of 0.5, ceil(1.5) = 2 are added, giving
    // 5; a multiplier of 0 adds none.
    const float count = static_cast<float>(c.SpawnSkeletonCount);
    c.SpawnSkeletonCount += static_cast<int>(std::ceil(m.SpawnCountMultiplier * count));
}

// Scaling must precede the copies, and the copies must precede SetupSpecialAttacks, because the
// special attack handlers read the delays from the fields.
void Skeleton::SetupFromScriptableObject(SkeletonScriptableObject& c,
                                         const Model::DifficultyMultiplier& difficultyMultiplier, int Level) {
    UpdateStatsFromDifficulty(c, difficultyMultiplier, Level);
    AI::Enemy::SetupFromScriptableObject(c);
    ThrowDelay = c.ThrowDelay;
    SpawnSkeletonsDelay = c.SpawnSkeletonsDelay;
    SpawnSkeletonCount = c.SpawnSkeletonCount;
    // SpawnSkeletons passes no number when it summons, so the spawner has to hold the scaled count
    // beforehand.
    if (Bosses::SpawnEnemiesAtLocation* summoner = SpawnEnemiesAtLocation.Get())
        summoner->EnemiesToSpawn = SpawnSkeletonCount;
    SetupSpecialAttacks();
}

// Turns towards the agent's destination before the attack state is set. The damage comes later,
// from the Attack1 to Attack3 events.
void Skeleton::DoAttack() {
    LookAtAgentDestination();
    SetActiveState(State::ATTACK);
}

// The victim is whoever the melee radius holds at the moment of the event. Late events after
// death, and hits with nobody in reach, do nothing.
void Skeleton::DamageMeleeVictim(int damage) {
    if (IsDead())
        return;
    if (Dunmarch::Attackable* victim = VictimOf(BossAttackRadius.Get()))
        victim->TakeDamage(damage);
}

void Skeleton::Attack1() {
    DamageMeleeVictim(Damage);
}

void Skeleton::Attack2() {
    DamageMeleeVictim(Damage);
}

// The heaviest hit adds a fixed bonus to Damage rather than multiplying it, so the bonus itself
// does not grow with difficulty.
void Skeleton::Attack3() {
    DamageMeleeVictim(Damage + ATTACK3_BONUS_DAMAGE);
}

void Skeleton::HandleSpecialAttack1() {
    m_Specials.Arm(*this, ThrowBoneSpecial, ThrowDelay);
}

void Skeleton::HandleSpecialAttack2() {
    m_Specials.Arm(*this, SpawnSkeletonsSpecial, SpawnSkeletonsDelay);
}

// Takes a bone from the pool, aims it and gives it its damage. State and trigger are set before
// the pool is asked, so the animation plays even without a bone.
void Skeleton::ThrowBone() {
    SetActiveState(State::SPECIAL_ATTACK);
    if (engine::Animator* model = animator.Get())
        model->SetTrigger("ThrowObject");
    engine::ObjectPool* pool = Pool.Get();
    // The bone starts one unit above the boss's position with the boss's rotation, which it keeps
    // when there is no chased target to aim at.
    engine::GameObject* bone =
        pool ? pool->NextFree(GetTransform().Position() + engine::math::kUp, GetTransform().Rotation())
             : nullptr;
    if (bone) {
        if (engine::GameObject* target = ChasedTarget(*this))
            bone->GetTransform().LookAt(target->GetTransform().Position());
        // Not launched through EnemyBullet::Spawn: the bone flies until it hits something.
        if (auto* bullet = bone->GetComponent<AI::EnemyBullet>())
            bullet->Damage = BONE_DAMAGE_FACTOR * Damage;
    }
    // Outside the bone check on purpose: one throw without a bone must not end the series.
    m_Specials.Arm(*this, ThrowBoneSpecial, ThrowDelay);
}

// Moves the spawner to the target before each summoning, so the skeletons appear where the player
// is now, not around the boss.
void Skeleton::SpawnSkeletons() {
    SetActiveState(State::ATTACK3);
    Bosses::SpawnEnemiesAtLocation* summoner = SpawnEnemiesAtLocation.Get();
    engine::GameObject* target = ChasedTarget(*this);
    if (summoner && target) {
        // One unit below the target's position: a target at height 1 puts the spawner at height 0.
        summoner->GetTransform().SetPosition(target->GetTransform().Position() - engine::math::kUp);
        summoner->Spawn();
    }
    // Runs without a target too, so the next attempt comes one delay later.
    m_Specials.Arm(*this, SpawnSkeletonsSpecial, SpawnSkeletonsDelay);
}

// Attack1 to Attack3 are registered as methods so that they can be called by name; their strings
// must match the names the callers use.
const engine::TypeInfo& Skeleton::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Skeleton, BaseBoss>("Skeleton", [](auto& t) {
            t.Field("BonePrefab", &Skeleton::BonePrefab);
            t.Field("SpawnEnemiesAtLocation", &Skeleton::SpawnEnemiesAtLocation);
            t.Field("ThrowDelay", &Skeleton::ThrowDelay);
            t.Field("SpawnSkeletonsDelay", &Skeleton::SpawnSkeletonsDelay);
            t.Field("SpawnSkeletonCount", &Skeleton::SpawnSkeletonCount);
            t.Method("Attack1", &Skeleton::Attack1);
            t.Method("Attack2", &Skeleton::Attack2);
            t.Method("Attack3", &Skeleton::Attack3);
            t.Method("ThrowBone", &Skeleton::ThrowBone);
            t.Method("SpawnSkeletons", &Skeleton::SpawnSkeletons);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
