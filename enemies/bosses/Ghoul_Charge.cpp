// The Ghoul's charge: straight ahead at a speed scaled by how slowed it was when the charge began, until its
// charge collider meets the player or something solid.

#include "core/GlobalGameVariables.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "enemies/bosses/BossAttackRadius.h"
#include "enemies/bosses/ChargeCollider.h"
#include "enemies/bosses/Ghoul.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "player/AttackablePlayer.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

void Ghoul::SetChargeParts(bool charging) {
    if (engine::Animator* model = animator.Get())
        model->SetBool("Charge", charging);
    if (Bosses::BossAttackRadius* radius = BossAttackRadius.Get())
        radius->GetGameObject().SetActive(!charging);
    if (engine::GameObject* chargeCollider = ChargeCollider.Get())
        chargeCollider->SetActive(charging);
}

void Ghoul::Charge() {
    SetChargeParts(true);
    engine::NavMeshAgent* agent = Agent.Get();
    AgentSpeedOnChargeStart = agent ? agent->Speed : Speed;
    if (agent)
        agent->SetIsStopped(true);
    if (AI::NavMeshAgentFollowTarget* chaser = FollowTarget.Get()) {
        chaser->SetEnabled(false);
        chaser->StopChasing();
        if (engine::GameObject* target = chaser->FollowTarget.Get()) {
            engine::Vec3 towards = target->GetTransform().Position();
            towards.y = GetTransform().Position().y;
            GetTransform().LookAt(towards);
        }
    }
    SetActiveState(State::SPECIAL_ATTACK);
}

void Ghoul::OnPhysicsStep() {
    if (!IsCharging() || IsDead() || Dunmarch::Utility::GlobalGameVariables::Instance().IsPaused)
        return;
    engine::Transform& transform = GetTransform();
    transform.SetEulerAngles({0, transform.EulerAngles().y, 0});
    // A Ghoul slowed when the charge began charges more slowly.
    const float slowFactor = Speed > 0 ? AgentSpeedOnChargeStart / Speed : 1.0f;
    transform.Translate(transform.Forward() * (ChargeMoveSpeed * slowFactor));
}

void Ghoul::OnChargeContact(engine::Collider& other) {
    if (!IsCharging() || IsDead())
        return;
    if (auto* player = other.GetGameObject().GetComponent<Dunmarch::AttackablePlayer>()) {
        player->TakeDamage(CHARGE_DAMAGE_FACTOR * Damage);
        EndCharge();
        return;
    }
    // Other enemies (and the Ghoul's own parts) do not stop it, nor do volumes that are not solid.
    if (other.IsTrigger || other.GetGameObject().GetComponentInParent<AI::Enemy>())
        return;
    EndCharge();
}

void Ghoul::EndCharge() {
    SetChargeParts(false);
    SetActiveState(State::CHASE);
    if (AI::NavMeshAgentFollowTarget* chaser = FollowTarget.Get())
        chaser->SetEnabled(true);
    if (engine::NavMeshAgent* agent = Agent.Get())
        agent->SetIsStopped(false);
    SpawnLocation = GetTransform().Position();
    StartChasing();
    m_Specials.Arm(*this, ChargeSpecial, ChargeDelay);
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
