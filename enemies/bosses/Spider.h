#pragma once
// A melee boss configured by its skills (eggs, jump, web; see SpiderScriptableObject). At every set-up it
// throws volleys of eggs for 4 s; from Hard upwards it leaps at a player out of reach (its JumpAttackRadius);
// on Nightmare and Challenge it spits a web that damages and slows. Its timers run through pauses.
//
// - bite (DoAttack): ATTACK, the melee victim takes Damage at once
// - jump (DoJumpAttack): ATTACK2, a straight leap of JumpSpeed s to one metre short of the target
// - web ("TryDoSpitWeb"): ATTACK3 within 7 m of the chased player; the web object comes on and the bite and
//   jump radii go off until the web animation's EndAttack(3)
// - EndAttack(1, 2 or 3): the jump lands (landing damage, back onto the mesh) or the web goes; then the radii
//   come back and the Spider chases again
//
// The web's damage and slowing areas live on their own object, switched by activating it (which also starts
// and ends the damage routine).

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "enemies/BossScriptableObject.h"
#include "enemies/ConstantAreaDamage.h"
#include "enemies/SlowableArea.h"
#include "enemies/bosses/Boss.h"
#include "enemies/bosses/SpiderScriptableObject.h"
#include "engine/render/ParticleSystem.h"

namespace QuarnSoftware::Dunmarch::AI {
class JumpAttackRadius;
}

namespace QuarnSoftware::Dunmarch::AI::Bosses {

namespace Throwables {
class ThrowObjectInRadius;
}

class Spider : public Boss<SpiderScriptableObject> {
    DUNMARCH_COMPONENT(Spider)
public:
    static constexpr const char* DO_JUMP_ATTACK_METHOD_NAME = "DoJumpAttack";
    static constexpr const char* TRY_DO_SPIT_WEB = "TryDoSpitWeb";
    static constexpr const char* DISABLE_THROW_OBJECT_METHOD_NAME = "DisableThrowObjectInRadius";
    // Metres from the chased player within which the Spider spits its web.
    static constexpr float WEB_RANGE = 7;
    // Seconds between tries of a web or a jump that has to wait.
    static constexpr float RETRY_DELAY = 1;
    // Seconds between egg volleys, and the impulse of each egg.
    static constexpr float EGG_VOLLEY_INTERVAL = 0.5f;
    static constexpr float EGG_FORCE = 7.5f;
    // Metres around the landing point searched for the navigation mesh, and the areas searched.
    static constexpr float LANDING_SEARCH_RADIUS = 2;
    static constexpr int LANDING_AREA_MASK = 7;

    std::vector<BossScriptableObject::Skill> Skills;
    engine::Handle<engine::ParticleSystem> SpitWebParticleSystem;
    engine::Handle<AI::ConstantAreaDamage> WebDamageArea;
    engine::Handle<AI::SlowableArea> SlowArea;
    // Seconds a jump takes.
    float JumpSpeed = 5;
    engine::Handle<AI::JumpAttackRadius> JumpAttackRadius;
    // The egg thrower.
    engine::Handle<Throwables::ThrowObjectInRadius> ThrowObjectInRadius;
    glm::vec2 xRandomness{-0.75f, 0.75f};
    glm::vec2 zRandomness{-0.75f, 0.75f};
    engine::RoutineHandle JumpCoroutine;

    // True when the configuration held the three skills the Spider needs.
    bool HasSkills() const { return Skills.size() >= SpiderScriptableObject::SKILL_COUNT; }
    bool IsWebOut() const;

    void SetupFromScriptableObject(SpiderScriptableObject& configuration,
                                   const Model::DifficultyMultiplier& difficultyMultiplier,
                                   int Level) override;
    void HandleSpecialAttack1() override;
    void HandleSpecialAttack2() override;
    void DoAttack() override;
    void DoJumpAttack(const engine::Vec3& Position) override;
    void EndAttack(int AttackNumber) override;
    // The boss death; a jump in the air ends where it is.
    void Die(const std::string& DamagingPlayerId) override;

    void TryDoSpitWeb();
    void DisableThrowObjectInRadius();

protected:
    void OnEnabled() override;

private:
    void WireSkills();
    void SetWebOut(bool out);
    void SetRadiiActive(bool melee, bool jump);
    void LandOnNavMesh();
    float DistanceToChasedPlayer() const;
    engine::Routine ThrowEggs();
    engine::Routine Jump(engine::Vec3 target);
};

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
