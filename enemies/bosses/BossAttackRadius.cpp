/*
 * Connects the melee radius to its boss: attacks pass to the boss only while both it and a victim
 * exist, and stopping resets the boss's state.
 */
#include "enemies/bosses/BossAttackRadius.h"

#include "enemies/bosses/BaseBoss.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

void BossAttackRadius::OnCreate() {
    AttackRadius::OnCreate();
    // A boss assigned beforehand is kept.
    if (!Boss)
        Boss = GetGameObject().GetComponentInParent<BaseBoss>();
}

void BossAttackRadius::Attack() {
    BaseBoss* boss = Boss.Get();
    if (boss && AttackableObject)
        boss->DoAttack();
}

void BossAttackRadius::StopAttacking() {
    IsAttacking = false;
    StopAllRoutines();
    CancelInvoke(TryAttackMethodName);
    // Comes last, so handlers of the state change run after the loop and pending calls have ended.
    if (BaseBoss* boss = Boss.Get())
        boss->SetActiveState(BaseBoss::State::CHASE);
}

const engine::TypeInfo& BossAttackRadius::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<BossAttackRadius, AI::AttackRadius>(
        "BossAttackRadius", [](auto& t) { t.Field("Boss", &BossAttackRadius::Boss); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
