/*
 * Turns a spawned scarab into a fighting add of the boss that threw it. Setup first starts the
 * countdown that ends its life, then configures its Enemy through BossAdd; disabling it hides the
 * countdown bar. The countdown comes first so that a scarab that cannot fight still runs out of
 * time.
 */
#include "enemies/bosses/ScarabThrownObject.h"

#include "enemies/Enemy.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "enemies/bosses/BaseBoss.h"
#include "enemies/bosses/BossAdd.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "ui_toolkit/SimpleProgressBar.h"

namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables {

void ScarabThrownObject::OnCreate() {
    SpawnedThrownObject::OnCreate();
    if (!ScarabEnemy)
        ScarabEnemy = GetGameObject().GetComponent<AI::Enemy>();
    // A first lookup on this object; a successful Setup replaces it with the follower that the
    // Enemy itself uses.
    Agent = GetGameObject().GetComponent<AI::NavMeshAgentFollowTarget>();
}

void ScarabThrownObject::Setup(Bosses::BaseBoss& boss) {
    Boss = &boss;
    ::QuarnSoftware::UI::Utility::SimpleProgressBar* bar = TimeleftBar.Get();
    Dunmarch::Utility::PausableTimedDisable* lifetime = PausableTimedDisable.Get();
    // The countdown needs both parts. The bar is attached and shown with the full DisableTime
    // before Reset restarts the timer, so a scarab that is used again begins with a full life.
    if (bar && lifetime) {
        BossAdd::ShowCountdown(*bar, boss, lifetime->DisableTime);
        lifetime->ProgressBar = bar;
        lifetime->Reset();
    }
    AI::Enemy* scarab = ScarabEnemy.Get();
    const AI::EnemyScriptableObject* asset = EnemyScriptableObject.asset.get();
    // Setting up the add dereferences both, so either one missing stops here with a warning.
    if (!scarab || !asset) {
        engine::Log::Warning("Scarab " + Name() + " has no Enemy or no configuration; it does not fight");
        return;
    }
    BossAdd::Options options;
    options.Name = SCARAB_NAME;
    BossAdd::Setup(*scarab, boss, *asset, options);
    Agent = scarab->FollowTarget;
}

// Hides the bar through its alpha and leaves its object active. A bar without a canvas group is
// left as it is.
void ScarabThrownObject::OnDisabled() {
    SpawnedThrownObject::OnDisabled();
    if (::QuarnSoftware::UI::Utility::SimpleProgressBar* bar = TimeleftBar.Get())
        if (auto* group = bar->GetGameObject().GetComponent<engine::CanvasGroup>())
            group->Alpha = 0;
}

const engine::TypeInfo& ScarabThrownObject::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<ScarabThrownObject, SpawnedThrownObject>(
            "ScarabThrownObject", [](auto& t) {
                t.Field("ScarabEnemy", &ScarabThrownObject::ScarabEnemy);
                t.Field("EnemyScriptableObject", &ScarabThrownObject::EnemyScriptableObject);
                t.Field("TimeleftBar", &ScarabThrownObject::TimeleftBar);
                t.Field("PausableTimedDisable", &ScarabThrownObject::PausableTimedDisable);
            });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::AI::Bosses::Throwables
