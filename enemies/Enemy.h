#pragma once
// Every enemy of a match, regular or boss: a pooled object carrying one Enemy with its live
// statistics, health bar, death and damage events, and the sequence from activation by its pool to
// its return there:
//
//   enabled by the pool (collider off, full health, bar shown) -> SetupHealthBar,
//   SetupFromScriptableObject (scaled clone) -> TakeDamage(0) -> Spawn (agent on) -> 4 s later
//   EnableCollider (collider and attack radius on) -> damaged -> Die (events first, then agent,
//   chaser, attack radius and collider off, "Die" animation, death sound) -> 0.75 s DoPostDieAction
//   -> 1.5 s Disable (back to the pool).
//
// An enemy dies once per life: after Die, damage is ignored until the next set-up or activation.
// Bosses derive from it and extend the virtual operations.

#include <string>
#include <vector>

#include "core/FaceCamera.h"
#include "core/FollowTarget.h"
#include "core/Pausable.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Event.h"
#include "engine/core/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/SceneEvent.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "weapons/EnemyTarget.h"

namespace QuarnSoftware::UI::Utility {
class SimpleProgressBar;
}

namespace QuarnSoftware::Dunmarch::AI {

class AttackRadius;
class EnemyScriptableObject;
class NavMeshAgentFollowTarget;

class Enemy : public Dunmarch::Utility::Pausable, public Guns::EnemyTarget {
    DUNMARCH_COMPONENT(Enemy)
public:
    // (the enemy, the killing player's id, where it died)
    using OnDieAction = engine::Event<Enemy&, const std::string&, const engine::Vec3&>;
    // (the damaging player's id, the damage)
    using OnTakeDamageAction = engine::Event<const std::string&, int>;

    static constexpr const char* ENABLE_COLLIDER_METHOD_NAME = "EnableCollider";
    // The ambient sound player's shared pool of audio sources.
    static constexpr const char* ENEMY_SOUND_POOL_NAME = "Enemy Sound Pool";

    float CurrentHealth = 100;
    // Maximum health; written through SetHealth.
    int health = 100;
    float Speed = 0;
    int Damage = 0;
    // Seconds between attacks.
    float AttackRate = 0.5f;
    // Seconds between chaser updates.
    float AiUpdateInterval = 0.1f;
    // Agent type index of the navigation settings.
    int AiType = 0;
    int PointValue = 0;
    int Experience = 0;
    // Statistics kind name: kill counters and telling bosses apart.
    std::string EnemyDataType;
    // Speed - 1; the floor of slowing.
    float MinimumSpeed = 0;
    // Seconds from death to deactivation.
    float DieDuration = 1.5f;
    // What the health bar faces; the spawners set the first player's camera.
    engine::Handle<engine::GameObject> HealthBarLookAtTarget;
    engine::Handle<::QuarnSoftware::UI::Utility::SimpleProgressBar> HealthProgressBar;
    engine::Handle<Dunmarch::Utility::FaceCamera> HealthBarFaceCamera;
    engine::Handle<Dunmarch::Utility::FollowTarget> HealthBarFollowTarget;
    // Triggers "FadeIn" and "FadeOut".
    engine::Handle<engine::Animator> HealthBarAnimator;
    int NumberOfAttacks = 3;
    // Alternative model children; one is chosen at random per set-up.
    std::vector<std::string> ModelNames;
    engine::Handle<engine::Collider> Collider;
    // Metres that bullets subtract from hit distances.
    float Radius = 0.75f;
    std::vector<engine::AssetRef<engine::AudioClip>> AmbientSounds;
    float MinDelayBetweenSounds = 5;
    float MaxDelayBetweenSounds = 15;
    engine::AssetRef<engine::AudioClip> DeathClip;
    OnDieAction OnDie;
    engine::SceneEvent PostDieAction;
    OnTakeDamageAction OnTakeDamage;
    // When set, deactivated at the end of death instead of the enemy's own object.
    engine::Handle<engine::GameObject> Parent;
    float MaxHealthBarSize = 1.95f;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::ObjectPool> AudioPool;
    // Seconds after enabling before the collider and the attack radius come on.
    static constexpr float SPAWN_ANIMATION_TIME = 4;
    engine::Handle<engine::NavMeshAgent> Agent;
    engine::Handle<NavMeshAgentFollowTarget> FollowTarget;
    engine::Handle<engine::Rigidbody> Rigidbody;
    // Written by the spawners and the chaser.
    engine::Vec3 SpawnLocation{0};
    engine::Handle<AI::AttackRadius> AttackRadius;
    engine::Handle<engine::GameObject> AudioSourceGameObject;
    // "Attack1" ... "Attack<NumberOfAttacks>", built at set-up.
    std::vector<std::string> AttackTriggers;
    std::string DisableMethodName = "Disable";
    std::string DoPostDieActionMethodName = "DoPostDieAction";

    int Health() const { return health; }
    // Writes both the maximum and the current health.
    void SetHealth(int value);
    // True from Die until the next set-up or activation.
    bool IsDead() const { return m_IsDead; }

    virtual void EnableCollider();
    // Enables the navigation agent.
    virtual void Spawn();
    // The one damage entry (bullets, explosions, burning, spawners). Raises OnTakeDamage on every call
    // of a living enemy, 0 included; kills at 0 health or below. Ignored once dead.
    void TakeDamage(int Damage, const std::string& DamagingPlayerId) override;
    virtual void DoJumpAttack(const engine::Vec3& Position);
    virtual void DoAttackAnimation();
    void GetExploded() override;
    virtual void ResumeFollowing();
    // The death sequence; runs once per life.
    virtual void Die(const std::string& DamagingPlayerId);
    // Copies the (already scaled) clone into the component.
    virtual void SetupFromScriptableObject(const EnemyScriptableObject& scriptableObject);
    // Puts the bar under the match's health-bar canvas.
    void SetupHealthBar(engine::Transform* Parent);
    void Disable();
    void DoPostDieAction();

    // Guns::EnemyTarget
    void StopNavigation() override;
    float GetRadius() const override { return Radius; }
    int GetHealth() const override { return static_cast<int>(CurrentHealth); }
    const std::string& GetEnemyDataType() const override { return EnemyDataType; }
    engine::GameObject& GetTargetObject() override { return GetGameObject(); }
    Guns::SlowTarget* GetSlowTarget() override;
    Guns::BurnTarget* GetBurnTarget() override;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnDisabled() override;

    engine::GameObject* HealthBarObject() const;
    void TriggerBar(const char* trigger);

private:
    void PrepareForSpawn();
    void ChooseModel();
    void PlayDeathSound();
    void ShowHealth();

    bool m_IsDead = false;
};

}  // namespace QuarnSoftware::Dunmarch::AI
