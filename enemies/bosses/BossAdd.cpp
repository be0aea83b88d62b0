/*
 * Turns an enemy into a boss's add and starts it on the boss's target. Setup drives the whole
 * sequence: stats first, then the link component and its event handlers, then the chase. The
 * link's registry handle is the state shared between set-up and death, because the death handler
 * reads it when the add dies. ShowCountdown stands apart and shares only the lookup of the health
 * bar's parent.
 */
#include "enemies/bosses/BossAdd.h"

#include "enemies/AliveEnemyManager.h"
#include "enemies/Enemy.h"
#include "enemies/EnemyScriptableObject.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "enemies/bosses/BaseBoss.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "ui_toolkit/SimpleProgressBar.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses {

namespace {
// Adds scale as round 2 of their boss's already level-adjusted multiplier.
constexpr int kAddLevel = 2;
// Metres the chaser of an add needs before moving on.
constexpr float kMinMovementDistance = 0.25f;

void SetAlpha(engine::GameObject& object, float alpha) {
    if (auto* group = object.GetComponent<engine::CanvasGroup>())
        group->Alpha = alpha;
}
}  // namespace

void BossAdd::Setup(AI::Enemy& add, BaseBoss& boss, const AI::EnemyScriptableObject& asset,
                    const Options& options) {
    // Scaling writes into its configuration, so it works on a copy and the asset keeps its
    // designer values for the next add.
    std::shared_ptr<AI::EnemyScriptableObject> clone = asset.Create();
    if (boss.LevelAdjustedDifficultyMultiplier)
        clone->UpdateStatsFromDifficulty(*boss.LevelAdjustedDifficultyMultiplier, kAddLevel);
    else
        engine::Log::Warning("Boss " + boss.Name() + " has no level-adjusted multiplier yet; its add " +
                             asset.Name + " is not scaled");
    add.SetupFromScriptableObject(*clone);
    BossAdd& link = Of(add);
    // Written on every set-up, not just the first. The handlers subscribed on an earlier spawn
    // read this field at death, so a reused add reports to its current boss's registry.
    link.Registry = boss.AliveEnemyManager;
    if (options.RegisterFirst)
        Register(add, boss);
    Subscribe(add, link);
    if (!options.Name.empty())
        add.GetGameObject().SetName(options.Name);
    add.TakeDamage(0, "");
    if (!options.RegisterFirst)
        Register(add, boss);
    StartChasing(add, boss, asset, options);
}

BossAdd& BossAdd::Of(AI::Enemy& add) {
    engine::GameObject& object = add.GetGameObject();
    // Reusing the component matters: the handlers from the first spawn hold a handle to this
    // instance, and a second one would receive registry updates they never see.
    if (BossAdd* link = object.GetComponent<BossAdd>())
        return *link;
    return object.AddComponent<BossAdd>();
}

void BossAdd::Subscribe(AI::Enemy& add, BossAdd& link) {
    engine::Handle<BossAdd> handle = &link;
    // A reused object keeps its subscriptions; subscribing again would forward one death to the
    // registry twice. The lambdas capture a handle, not a reference, so an event raised after the
    // link is gone does nothing.
    if (add.OnTakeDamage.IsEmpty())
        add.OnTakeDamage.Subscribe([handle](const std::string& id, int damage) {
            if (BossAdd* self = handle.Get())
                self->HandleEnemyDamage(id, damage);
        });
    if (add.OnDie.IsEmpty())
        add.OnDie.Subscribe([handle](AI::Enemy& enemy, const std::string& id, const engine::Vec3& position) {
            if (BossAdd* self = handle.Get())
                self->HandleEnemyDeath(enemy, id, position);
        });
}

void BossAdd::Register(AI::Enemy& add, BaseBoss& boss) {
    if (Dunmarch::AliveEnemyManager* registry = boss.AliveEnemyManager.Get())
        registry->OnEnemySpawn(add);
}

void BossAdd::StartChasing(AI::Enemy& add, BaseBoss& boss, const AI::EnemyScriptableObject& asset,
                           const Options& options) {
    engine::GameObject& object = add.GetGameObject();
    AI::NavMeshAgentFollowTarget* chaser = object.GetComponent<AI::NavMeshAgentFollowTarget>();
    if (!chaser)
        chaser = &object.AddComponent<AI::NavMeshAgentFollowTarget>();
    // The asset, not the scaled clone: adds move at their designer speed.
    chaser->SetupFromScriptableObject(asset);
    add.Agent = chaser->Agent;
    add.FollowTarget = chaser;
    const int yaw = engine::Random::Shared().Range(0, 360);
    add.GetTransform().SetEulerAngles({0, static_cast<float>(yaw), 0});
    // Takes the position the add has now, so the caller must place it before calling Setup.
    add.SpawnLocation = add.GetTransform().Position();
    if (options.CopyLookAtTarget)
        add.HealthBarLookAtTarget = boss.HealthBarLookAtTarget;
    if (engine::Transform* barParent = HealthBarParentOf(boss))
        add.SetupHealthBar(barParent);
    add.Spawn();
    chaser->MinMovementDistance = kMinMovementDistance;
    // The target is copied once, at spawn; this code does not pass on a later change of the boss's
    // target.
    if (const AI::NavMeshAgentFollowTarget* bossChaser = boss.FollowTarget.Get())
        chaser->FollowTarget = bossChaser->FollowTarget;
    // Tests whether a delay is present, not its value: a ChaseDelay of 0 still takes the delayed
    // overload.
    if (options.ChaseDelay)
        chaser->StartChasing(*options.ChaseDelay);
    else
        chaser->StartChasing();
}

engine::Transform* BossAdd::HealthBarParentOf(const BaseBoss& boss) {
    const engine::Animator* barAnimator = boss.HealthBarAnimator.Get();
    return barAnimator ? barAnimator->GetTransform().Parent() : nullptr;
}

void BossAdd::ShowCountdown(::QuarnSoftware::UI::Utility::SimpleProgressBar& bar, BaseBoss& boss,
                            float seconds) {
    SetAlpha(bar.GetGameObject(), 1);
    // The bar jumps to full first, and AnimationTime is set before SetProgress(0), so the final
    // call has both its starting point and its duration. With seconds = 5 it runs from 1 to 0 in
    // five seconds.
    bar.SetProgressImmediate(1);
    bar.AnimationTime = seconds;
    if (engine::Transform* parent = HealthBarParentOf(boss)) {
        if (auto* rect = bar.GetGameObject().GetComponent<engine::RectTransform>())
            rect->SetParent(parent, false);
        else
            bar.GetTransform().SetParent(parent, false);
    }
    bar.SetProgress(0);
}

void BossAdd::HandleEnemyDeath(AI::Enemy& Enemy, const std::string& PlayerId,
                               const engine::Vec3& DeathPosition) {
    if (Dunmarch::AliveEnemyManager* registry = Registry.Get())
        registry->OnEnemyDie(Enemy, PlayerId, DeathPosition);
}

void BossAdd::HandleEnemyDamage(const std::string& /*PlayerId*/, int /*Damage*/) {}

const engine::TypeInfo& BossAdd::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<BossAdd, engine::Component>("BossAdd", [](auto&) {});
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses
