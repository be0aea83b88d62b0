#include "enemies/bosses/BossRangedAttackRadius.h"

#include "enemies/bosses/BaseBoss.h"
#include "engine/core/Layers.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

// The ranged radius of the regular enemies builds a bullet pool when created; a boss fires through
// its own animation events instead, so only the melee radius's creation steps run.
void BossRangedAttackRadius::OnCreate() {
    AttackRadius::OnCreate();
    PlayerMask = engine::Layers::GetMask({"Player"});
    if (!Boss)
        Boss = GetGameObject().GetComponentInParent<BaseBoss>();
}

void BossRangedAttackRadius::Attack() {
    BaseBoss* boss = Boss.Get();
    if (boss && AttackableObject)
        boss->DoAttack();
}

void BossRangedAttackRadius::StopAttacking() {
    AttackRadius::StopAttacking();
    if (BaseBoss* boss = Boss.Get())
        boss->SetActiveState(BaseBoss::State::CHASE);
}

const engine::TypeInfo& BossRangedAttackRadius::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<BossRangedAttackRadius, AI::RangeAttackRadius>(
            "BossRangedAttackRadius", [](auto& t) { t.Field("Boss", &BossRangedAttackRadius::Boss); });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
