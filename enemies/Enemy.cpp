/*
 * Prepares a pooled enemy for each life, copies its statistics from a configuration, and turns
 * damage into events, health bar changes and death. Activation restores the health known so far
 * and schedules the collider; SetupFromScriptableObject then overwrites health and statistics for
 * the new life. m_IsDead guards the whole cycle: TakeDamage ignores a dead enemy until activation
 * or set-up clears the flag.
 */
#include "enemies/Enemy.h"

#include <algorithm>

#include "core/Utils.h"
#include "enemies/AttackRadius.h"
#include "enemies/BurnEnemyOverTime.h"
#include "enemies/BurnableEnemy.h"
#include "enemies/EnemyScriptableObject.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "enemies/SlowableEnemy.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/SimpleProgressBar.h"

namespace QuarnSoftware::Dunmarch::AI {

namespace {
// Canvas units of the bar under the match's health-bar canvas.
const engine::Vec2 kHealthBarSize{1.5f, 0.33f};
// Metres per second above which the walk animation plays.
constexpr float kWalkSpeed = 0.1f;
}  // namespace

void Enemy::SetHealth(int value) {
    health = value;
    CurrentHealth = static_cast<float>(value);
}

void Enemy::OnCreate() {
    Collider = GetGameObject().GetComponent<engine::Collider>();
    Agent = GetGameObject().GetComponent<engine::NavMeshAgent>();
    if (!AttackRadius)
        AttackRadius = GetGameObject().GetComponentInChildren<AI::AttackRadius>(true);
}

void Enemy::OnEnabled() {
    m_IsDead = false;
    PrepareForSpawn();
}

void Enemy::OnStart() {
    // An enemy killed before its first frame stays dead: no full health, no collider again.
    if (!m_IsDead)
        PrepareForSpawn();
}

// Runs on each activation and once more at the first start, so its steps must bear repeating.
void Enemy::PrepareForSpawn() {
    FollowTarget = GetGameObject().GetComponent<NavMeshAgentFollowTarget>();
    if (engine::Collider* collider = Collider.Get())
        collider->SetEnabled(false);
    // Until this fires the collider stays off. Disabling the enemy or killing it cancels the call,
    // so a dead or pooled enemy does not get its collider back.
    Invoke(ENABLE_COLLIDER_METHOD_NAME, SPAWN_ANIMATION_TIME, [this] { EnableCollider(); });
    if (engine::Animator* model = animator.Get())
        model->SetEnabled(true);
    // This is the maximum of the last set-up, or the default on a first activation.
    CurrentHealth = static_cast<float>(health);
    if (engine::GameObject* bar = HealthBarObject())
        bar->SetActive(true);
}

void Enemy::EnableCollider() {
    if (engine::Collider* collider = Collider.Get())
        collider->SetEnabled(true);
    if (AI::AttackRadius* radius = AttackRadius.Get())
        radius->SetEnabled(true);
}

void Enemy::OnFrame() {
    engine::NavMeshAgent* agent = Agent.Get();
    engine::Animator* model = animator.Get();
    if (!agent || !model)
        return;
    // An enabled agent counts as walking even while it stands still; the speed matters only once
    // the agent is off.
    model->SetBool("Walk", engine::math::Magnitude(agent->Velocity()) > kWalkSpeed || agent->Enabled());
}

void Enemy::OnDisabled() {
    // Drops the pending EnableCollider along with other delayed calls, so none of them reaches the
    // enemy's next life.
    CancelInvoke();
    if (engine::NavMeshAgent* agent = Agent.Get())
        agent->SetEnabled(false);
    TriggerBar("FadeOut");
}

void Enemy::Spawn() {
    if (engine::NavMeshAgent* agent = Agent.Get())
        agent->SetEnabled(true);
}

void Enemy::SetupHealthBar(engine::Transform* Parent) {
    if (Dunmarch::Utility::FaceCamera* face = HealthBarFaceCamera.Get()) {
        // With a fixed camera the bar does not need to turn, so the component is switched off
        // instead of being given a target.
        if (Dunmarch::Utility::Utils::IsFixedCamera())
            face->SetEnabled(false);
        else
            face->ObjectToFace = HealthBarLookAtTarget;
    }
    engine::GameObject* bar = HealthBarObject();
    if (!bar)
        return;
    if (auto* rect = bar->GetComponent<engine::RectTransform>()) {
        rect->SetParent(Parent, false);
        rect->SetSizeDelta(kHealthBarSize);
    } else {
        bar->GetTransform().SetParent(Parent, false);
    }
}

void Enemy::SetupFromScriptableObject(const EnemyScriptableObject& c) {
    SetHealth(c.Health);
    Damage = c.Damage;
    AttackRate = c.AttackRate;
    AiType = c.AiType;
    AiUpdateInterval = c.AiUpdateInterval;
    Speed = c.Speed;
    // A configured speed of 3 gives a slowing floor of 2.
    MinimumSpeed = c.Speed - 1;
    GetGameObject().SetName(c.Name);
    PointValue = c.PointValue;
    Experience = c.Experience;
    NumberOfAttacks = c.NumberOfAttackVariants;
    EnemyDataType = c.EnemyDataType;
    m_IsDead = false;
    // Rebuilt at each set-up, so triggers of an earlier configuration do not remain. Three
    // variants give Attack1, Attack2 and Attack3; zero leaves the list empty and DoAttackAnimation
    // plays nothing.
    AttackTriggers.clear();
    for (int i = 1; i <= NumberOfAttacks; ++i)
        AttackTriggers.push_back("Attack" + std::to_string(i));
    ChooseModel();
}

void Enemy::ChooseModel() {
    if (ModelNames.empty())
        return;
    const int index = engine::Random::Shared().Range(0, static_cast<int>(ModelNames.size()));
    const auto& children = GetTransform().Children();
    const auto found = std::find_if(children.begin(), children.end(), [&](const engine::Transform* child) {
        return child->GetGameObject().Name() == ModelNames[index];
    });
    // A name without a matching child leaves the current animator in place.
    if (found == children.end())
        return;
    engine::Transform* child = *found;
    child->GetGameObject().SetActive(true);
    animator = child->GetGameObject().GetComponentInChildren<engine::Animator>();
    if (engine::Animator* model = animator.Get())
        model->SetEnabled(true);
}

void Enemy::DoAttackAnimation() {
    // The agent stops even when there is no animation to play.
    if (engine::NavMeshAgent* agent = Agent.Get())
        agent->SetEnabled(false);
    engine::Animator* model = animator.Get();
    if (!model || AttackTriggers.empty())
        return;
    // NumberOfAttacks is public and can change after set-up; the clamp keeps the random index
    // inside the trigger list.
    const int count = std::clamp(NumberOfAttacks, 1, static_cast<int>(AttackTriggers.size()));
    model->SetTrigger(AttackTriggers[engine::Random::Shared().Range(0, count)]);
}

// This and the next two operations do nothing for a regular enemy; derived enemies can override
// them.
void Enemy::DoJumpAttack(const engine::Vec3& /*Position*/) {}

void Enemy::GetExploded() {}

void Enemy::ResumeFollowing() {}

void Enemy::TakeDamage(int Damage, const std::string& DamagingPlayerId) {
    if (m_IsDead)
        return;
    // The bar fades in at the first real hit on full health. The TakeDamage(0) of the spawn
    // sequence leaves it as it is. Comparing floats exactly works here because both sides come
    // from the same integer.
    if (Damage > 0 && CurrentHealth == static_cast<float>(health))
        TriggerBar("FadeIn");
    CurrentHealth -= static_cast<float>(Damage);
    if (!OnTakeDamage.IsEmpty())
        OnTakeDamage.Invoke(DamagingPlayerId, Damage);
    if (CurrentHealth <= 0) {
        CurrentHealth = 0;
        // Must come before Die, whose own delayed steps would otherwise be cancelled too.
        CancelInvoke();
        Die(DamagingPlayerId);
        // Only after Die, because the fire listens to OnDie and must still be active to explode.
        if (auto* burn = GetGameObject().GetComponentInChildren<BurnEnemyOverTime>())
            burn->GetGameObject().SetActive(false);
    }
    ShowHealth();
}

void Enemy::ShowHealth() {
    // A health of 150 out of 200 shows as 0.75; a maximum of 0 shows an empty bar instead of
    // dividing by zero.
    if (::QuarnSoftware::UI::Utility::SimpleProgressBar* bar = HealthProgressBar.Get())
        bar->SetProgressImmediate(health > 0 ? CurrentHealth / static_cast<float>(health) : 0.0f);
}

}  // namespace QuarnSoftware::Dunmarch::AI
