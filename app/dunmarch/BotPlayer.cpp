/*
 * Plays one frame at a time by turning the world's state into stick and trigger values. Think
 * takes a snapshot of the player's body and gun, gathers the active enemies, picks a target with a
 * clear line of fire, then sets the movement sticks and finally the look stick and trigger. The
 * steps share member lists that are refilled each frame, and enemy indices are valid only within
 * that frame. The steering functions make the decisions; this code supplies them with positions
 * and physics queries. Cached handles, the home point, the circling side and the trigger state
 * carry over between frames.
 */
#include "BotPlayer.h"

#include <algorithm>
#include <utility>

#include "enemies/AliveEnemyManager.h"
#include "enemies/Enemy.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "player/Player.h"
#include "player/PlayerAction.h"
#include "weapons/Gun.h"

namespace dunmarch_app::bot {
namespace {

// The gamepad scheme's input names.
const std::string kMoveX = "HorizontalMovement";
const std::string kMoveY = "VerticalMovement";
const std::string kLookX = "HorizontalLook";
const std::string kLookY = "VerticalLook";
const std::string kFire = "Controller Fire";

engine::Vec3 Ground(Planar direction) {
    return {direction.x, 0, direction.y};
}

// The point of an enemy's body that a bullet flying level at the given height meets (kept inside the
// body); a metre above its origin when it has no collider.
engine::Vec3 AimPointOf(const QuarnSoftware::Dunmarch::AI::Enemy& enemy, float height) {
    constexpr float kInside = 0.2f;
    if (const engine::Collider* collider = enemy.Collider.Get()) {
        const engine::Aabb bounds = collider->Bounds();
        // For a body lower than 0.4 m the two insets cross, and std::clamp needs its low bound not
        // above its high one. With bounds from 0 to 0.3, top becomes 0.2 and every height maps to
        // 0.2; with bounds from 0 to 1.8, a muzzle at 1.4 aims at 1.4.
        const float top = std::max(bounds.min.y + kInside, bounds.max.y - kInside);
        return {bounds.Center().x, std::clamp(height, bounds.min.y + kInside, top), bounds.Center().z};
    }
    return enemy.GetTransform().Position() + engine::Vec3(0, 1, 0);
}

// Many queries in one frame between moves: bring the physics state in line once, not per query.
class SyncedQueries {
public:
    explicit SyncedQueries(engine::PhysicsWorld& physics)
        : m_Physics(physics), m_Auto(physics.AutoSyncTransforms()) {
        // Must run before automatic syncing is turned off, or the frame's queries could miss
        // transforms that moved since the last sync.
        m_Physics.SyncTransforms();
        m_Physics.SetAutoSyncTransforms(false);
    }
    // Puts back the setting found at construction, whichever way the scope is left.
    ~SyncedQueries() { m_Physics.SetAutoSyncTransforms(m_Auto); }
    SyncedQueries(const SyncedQueries&) = delete;
    SyncedQueries& operator=(const SyncedQueries&) = delete;

private:
    engine::PhysicsWorld& m_Physics;
    bool m_Auto;
};

}  // namespace

BotPlayer::BotPlayer(engine::ScriptedInputSource& source, engine::InputMap map, BotTuning tuning)
    : m_Pad(source, std::move(map)),
      m_Tuning(tuning),
      m_SightBlockers(engine::Layers::GetMask({"Default", "GOTerrain"})) {}

// The order matters: Look supplies the muzzle height that CollectEnemies aims at, and ChooseTarget
// fills m_ByDistance, which AimAndFire falls back on. Frames without a body still count, so the
// strafe timer keeps running.
void BotPlayer::Think(engine::World& world) {
    ++m_Frames;
    QuarnSoftware::Dunmarch::Player* player = FindPlayer(world);
    engine::GameObject* body = player ? player->PlayerObject.Get() : nullptr;
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(world);
    if (!body || !physics) {
        Release();
        return;
    }
    const Sight sight = Look(*player, *body);
    // Home is the body's position the first time one is seen. It is never reset, so a later body
    // walks back to the same point when no enemies are left.
    if (!m_HasHome) {
        m_Home = sight.centre;
        m_HasHome = true;
    }
    CollectEnemies(world, sight.muzzle.y);
    // Lives until Think returns, covering both the rays of ChooseTarget and the sphere casts of
    // Walk. Nothing in that span may move a transform and expect the queries to notice.
    SyncedQueries queries(*physics);
    const int target = ChooseTarget(*physics, sight);
    Walk(*physics, sight);
    AimAndFire(sight, target);
}

QuarnSoftware::Dunmarch::Player* BotPlayer::FindPlayer(engine::World& world) {
    if (!m_Player)
        m_Player = world.FindObjectOfType<QuarnSoftware::Dunmarch::Player>();
    return m_Player.Get();
}

BotPlayer::Sight BotPlayer::Look(QuarnSoftware::Dunmarch::Player& player, engine::GameObject& body) const {
    const engine::Transform& transform = body.GetTransform();
    Sight sight;
    sight.centre = transform.Position();
    sight.eye = sight.centre + engine::Vec3(0, m_Tuning.eyeHeight, 0);
    sight.facing = Flatten(transform.Forward());
    // Bullets fly along the body's facing from the gun, which sits to one side of the body.
    const QuarnSoftware::Dunmarch::PlayerAction* action = player.Action.Get();
    const QuarnSoftware::Dunmarch::Guns::Gun* gun = action ? action->PlayerGun.Get() : nullptr;
    sight.muzzle = gun ? gun->GetTransform().Position() : sight.eye;
    return sight;
}

void BotPlayer::CollectEnemies(engine::World& world, float muzzleHeight) {
    m_EnemyPositions.clear();
    m_EnemyAimPoints.clear();
    if (!m_Enemies)
        m_Enemies = world.FindObjectOfType<QuarnSoftware::Dunmarch::AliveEnemyManager>();
    const QuarnSoftware::Dunmarch::AliveEnemyManager* registry = m_Enemies.Get();
    if (!registry)
        return;
    for (const auto& list : registry->EnemiesAlive) {
        for (const auto& handle : list.Enemies) {
            const QuarnSoftware::Dunmarch::AI::Enemy* enemy = handle.Get();
            if (!enemy || !enemy->GetGameObject().ActiveInHierarchy())
                continue;
            // Both lists grow together and skipped enemies enter neither, so one index serves
            // both.
            m_EnemyPositions.push_back(enemy->GetTransform().Position());
            m_EnemyAimPoints.push_back(AimPointOf(*enemy, muzzleHeight));
        }
    }
}

int BotPlayer::ChooseTarget(engine::PhysicsWorld& physics, const Sight& sight) {
    // Ranks by distance from the eye to each enemy's origin, while the test below runs from the
    // muzzle to the aim point. Only the nearest maxSightTests enemies get a ray, so the result is
    // -1 when those are all hidden, even if a farther one is in the open.
    m_ByDistance = ByDistance(sight.eye, m_EnemyPositions);
    return FirstVisible(m_ByDistance, m_Tuning.maxSightTests, [&](int index) {
        // A clear line of fire, not just of sight: low cover stops bullets the eye sees over.
        const engine::Vec3 offset = m_EnemyAimPoints[index] - sight.muzzle;
        const float distance = glm::length(offset);
        // Avoids dividing by zero when the muzzle is at the aim point; such an enemy counts as
        // visible.
        if (distance < engine::math::kEpsilon)
            return true;
        engine::RaycastHit hit;
        // The ray ends at the aim point, so scenery behind the enemy does not hide it.
        return !physics.Raycast(sight.muzzle, offset / distance, hit, distance, m_SightBlockers,
                                engine::QueryTriggers::Ignore);
    });
}

void BotPlayer::Walk(engine::PhysicsWorld& physics, const Sight& sight) {
    // Think has already counted this frame, so with 240 the side flips on frames 240, 480 and so
    // on, not on the first. The setting must not be zero, as it is a divisor.
    if (m_Frames % m_Tuning.strafeSwitchFrames == 0)
        m_StrafeSign = -m_StrafeSign;
    std::vector<Planar> offsets;
    offsets.reserve(m_EnemyPositions.size());
    for (const engine::Vec3& position : m_EnemyPositions)
        offsets.push_back(Flatten(position - sight.centre));
    // One probe length serves both users of room. Were it shorter than clearanceNeeded,
    // SteerAroundWalls would find no direction clear enough even in the open. The defaults of 2
    // and 3 give 3.
    const float probe = std::max(m_Tuning.clearanceNeeded, m_Tuning.spacing.escapeLookAhead);
    const Room room = [&](Planar direction) {
        engine::RaycastHit hit;
        const bool blocked = physics.SphereCast(sight.centre, m_Tuning.probeRadius, Ground(direction), hit,
                                                probe, m_SightBlockers, engine::QueryTriggers::Ignore);
        return blocked ? hit.distance : probe;
    };
    const Planar wanted =
        DesiredMove(offsets, m_StrafeSign, m_Tuning.spacing, Flatten(m_Home - sight.centre), room);
    const Planar way = SteerAroundWalls(wanted, m_StrafeSign, m_Tuning.clearanceNeeded, room);
    const engine::Vec2 axes = MovementAxes(way);
    m_Pad.Set(kMoveX, axes.x);
    m_Pad.Set(kMoveY, axes.y);
}

void BotPlayer::AimAndFire(const Sight& sight, int target) {
    // With nothing in sight the bot still turns toward the nearest enemy, ready for it to appear.
    const int aimed = target >= 0 ? target : (m_ByDistance.empty() ? -1 : m_ByDistance.front());
    if (aimed < 0) {
        m_Pad.Set(kLookX, 0);
        m_Pad.Set(kLookY, 0);
        SetTrigger(false);
        return;
    }
    const Planar toTarget = Flatten(m_EnemyPositions[aimed] - sight.muzzle);
    const engine::Vec2 look =
        LookAxes(LeadAim(sight.facing, toTarget, m_Tuning.aim.gain, m_Tuning.aim.maxLeadDegrees));
    m_Pad.Set(kLookX, look.x);
    m_Pad.Set(kLookY, look.y);
    // The error is measured to the enemy itself, not to the led stick direction, since the lead
    // only speeds up the turn. Without the target check the bot would fire at enemies behind
    // walls.
    const bool onTarget = target >= 0 && ShouldFire(AimErrorDegrees(sight.facing, toTarget),
                                                    glm::length(toTarget), m_Tuning.fire);
    SetTrigger(onTarget);
}

void BotPlayer::SetTrigger(bool pulled) {
    // Counts only the change from released to pulled: pulled, pulled, released, pulled makes two
    // presses.
    if (pulled && !m_TriggerPulled)
        ++m_FirePresses;
    m_TriggerPulled = pulled;
    m_Pad.Set(kFire, pulled ? 1.0f : 0.0f);
}

void BotPlayer::Release() {
    m_Pad.ReleaseAll();
    // Clears the state along with the axes, so the next pull counts as a new press.
    m_TriggerPulled = false;
}

}  // namespace dunmarch_app::bot
