// The Spider's leap: a straight line to one metre short of where the victim was, then back onto the
// navigation mesh when the jump animation ends.

#include "enemies/bosses/BossAttackRadius.h"
#include "enemies/bosses/BossKindParts.h"
#include "enemies/bosses/JumpAttackRadius.h"
#include "enemies/bosses/Spider.h"
#include "enemies/bosses/ThrowObjectInRadius.h"
#include "engine/base/Format.h"
#include "engine/base/JsonMath.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

void Spider::DoJumpAttack(const engine::Vec3& Position) {
    if (IsDead())
        return;
    if (IsWebOut()) {
        // Carried out once the web has ended, towards the position given now.
        Invoke(DO_JUMP_ATTACK_METHOD_NAME, RETRY_DELAY, [this, Position] { DoJumpAttack(Position); });
        return;
    }
    SetActiveState(State::ATTACK2);
    // Stops a leap still in progress, so that two routines never set the position in turn.
    StopRoutine(JumpCoroutine);
    JumpCoroutine = StartRoutine(Jump(Position));
}

// Moves the Spider by setting its position each frame while t runs from 0 to 1. Landing damage and
// the return to the mesh are left to EndAttack(2), so this routine and the animation event run
// separately.
engine::Routine Spider::Jump(engine::Vec3 target) {
    engine::NavMeshAgent* agent = Agent.Get();
    const engine::Vec3 start = GetTransform().Position();
    const float baseOffset = agent ? agent->BaseOffset : 0.0f;
    const engine::Vec3 end = LeapLandingPoint(start, target, baseOffset);
    const float agentSpeed = agent ? agent->Speed : Speed;
    // An enabled agent would steer the Spider while the loop below sets its position.
    if (agent)
        agent->SetEnabled(false);
    if (Bosses::BossAttackRadius* radius = BossAttackRadius.Get())
        radius->GetGameObject().SetActive(false);
    bool webInterrupted = false;
    if (IsWebOut()) {
        SetWebOut(false);
        webInterrupted = true;
    }
    for (float t = 0; t < 1;) {
        GetTransform().SetPosition(engine::math::Lerp(start, end, t));
        // JumpSpeed is a duration in seconds, so a larger value makes the leap slower.
        t = AdvanceLeap(t, GetWorld().Time().DeltaTime(), JumpSpeed);
        co_await engine::wait::NextFrame{};
    }
    // The loop ends as soon as t reaches 1, before that position is applied, so the exact end
    // point is set here.
    GetTransform().SetPosition(end);
    // A web cut short by the leap is tried again after a second. Its own EndAttack(3), which
    // normally schedules the next one, may not come once the jump animation has taken over.
    if (webInterrupted || IsWebOut()) {
        SetWebOut(false);
        Invoke(TRY_DO_SPIT_WEB, RETRY_DELAY, [this] { TryDoSpitWeb(); });
    }
    // Fetched again because the agent may have gone during the frames waited.
    if ((agent = Agent.Get())) {
        agent->SetEnabled(true);
        // Tests the speed noted at take-off: an agent that was slower than MinimumSpeed then is
        // raised to it, and any other keeps its present speed.
        if (agentSpeed < MinimumSpeed)
            agent->Speed = MinimumSpeed;
    }
}

// The leap ignores the navigation mesh and may end beside it, so the nearest point within
// LANDING_SEARCH_RADIUS is looked up for the agent's type and the agent is warped there.
void Spider::LandOnNavMesh() {
    const engine::Vec3 position = GetTransform().Position();
    engine::NavigationSystem* navigation = engine::NavigationSystem::Of(GetWorld());
    engine::NavMeshAgent* agent = Agent.Get();
    engine::NavMeshHit hit;
    if (navigation && agent &&
        navigation->SamplePosition(position, hit, LANDING_SEARCH_RADIUS, LANDING_AREA_MASK,
                                   agent->AgentTypeId)) {
        agent->Warp(hit.position);
        return;
    }
    // With no mesh in reach, or no agent or navigation system, the Spider stays where it is, and
    // EndAttack still goes on to restore the radii and the chase.
    engine::Log::Error(engine::Format("Unable to warp spider to {0} because no nav mesh was nearby",
                                      FormatPosition(position)));
}

const engine::TypeInfo& Spider::StaticType() {
    // Names BaseBoss as the parent, so the Boss template between the two does not appear in the
    // registered type chain.
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Spider, BaseBoss>("Spider", [](auto& t) {
            t.Field("Skills", &Spider::Skills);
            t.Field("SpitWebParticleSystem", &Spider::SpitWebParticleSystem);
            t.Field("WebDamageArea", &Spider::WebDamageArea);
            t.Field("SlowArea", &Spider::SlowArea);
            t.Field("JumpSpeed", &Spider::JumpSpeed);
            t.Field("JumpAttackRadius", &Spider::JumpAttackRadius);
            t.Field("ThrowObjectInRadius", &Spider::ThrowObjectInRadius);
            t.Field("xRandomness", &Spider::xRandomness);
            t.Field("zRandomness", &Spider::zRandomness);
            t.Method("TryDoSpitWeb", &Spider::TryDoSpitWeb);
            t.Method("DisableThrowObjectInRadius", &Spider::DisableThrowObjectInRadius);
        });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
