#pragma once
// The melee attack of an enemy: a trigger volume on a child of the enemy. While an attackable stays
// inside, the enemy attacks every AttackRate seconds (animation, then the victim's TakeDamage) as
// long as its agent is on and the game runs. Leaving, pausing or the enemy's death ends the attack
// loop; the next trigger contact starts it again.
//
// At most one delayed "TryAttack" is pending and at most one attack loop runs at a time.

#include <string>

#include "core/Pausable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "player/Attackable.h"

namespace QuarnSoftware::Dunmarch::AI {

class Enemy;

class AttackRadius : public Dunmarch::Utility::Pausable {
    DUNMARCH_COMPONENT(AttackRadius)
public:
    // The attacking enemy (scene); the enemy among the parents when left empty.
    engine::Handle<AI::Enemy> Enemy;
    // Own collider, made a trigger when created.
    engine::Handle<engine::Collider> collider;
    // The current victim.
    engine::Handle<Dunmarch::Attackable> AttackableObject;
    engine::Handle<engine::GameObject> AttackableGameObject;
    // Game time of the last attack.
    float LastAttackTime = 0;
    engine::RoutineHandle AttackCoroutine;
    bool IsAttacking = false;
    // The attackable of the last collider tested.
    engine::Handle<Dunmarch::Attackable> Attackable;
    std::string TryAttackMethodName = "TryAttack";
    // Seconds between attacks of the running loop: the enemy's AttackRate when enabled.
    float Wait = 0.5f;

    void OnResume() override;
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerExited(engine::Collider& other) override;
    void OnTriggerStaying(engine::Collider& other) override;
    virtual void StopAttacking();
    // Takes the collider's attackable as the victim; true when it has one.
    virtual bool ShouldAttack(engine::Collider& other);
    virtual bool ShouldAttack(Dunmarch::Attackable* AttackObject);
    virtual void TryAttack();
    virtual void Attack();

protected:
    void OnCreate() override;
    void OnEnabled() override;
    virtual engine::Routine PerformAttack();

    float AttackRate() const;
    bool IsGamePaused() const;
};

}  // namespace QuarnSoftware::Dunmarch::AI
