/*
 * Keeps one list of enemy handles per kind and turns spawns and deaths into events when a list
 * gains its first entry or becomes empty. The constructor lays out the kinds, and every later
 * lookup goes by the enemy's name, so an unlisted name is logged and left untracked. Starting the
 * component launches the movement routine, which calls PopulateAgentsArray to turn the lists into
 * parallel arrays of chasers and records for jobs. Those jobs work on member arrays, so disabling
 * or destroying the component first waits for them.
 */
#include "enemies/AliveEnemyManager.h"

#include <algorithm>

#include "core/Constants.h"
#include "enemies/Enemy.h"
#include "enemies/NavMeshAgentFollowTarget.h"
#include "engine/base/Log.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/navigation/NavigationSystem.h"
#include "player/AttackablePlayer.h"

namespace QuarnSoftware::Dunmarch {

namespace {
// The name is both the key that an enemy's Name() must equal and the text passed to the events.
// The capacity only reserves memory and is no limit on living enemies.
struct Kind {
    const char* name;
    std::size_t capacity;
};
// The tracked kinds in their fixed order, with their initial list capacities.
constexpr Kind kKinds[] = {
    {Dunmarch::Utility::Constants::ENEMY_SIMPLE, 50},
    {Dunmarch::Utility::Constants::ENEMY_SLOW, 50},
    {Dunmarch::Utility::Constants::ENEMY_RANGED, 50},
    {Dunmarch::Utility::Constants::ENEMY_FAST, 50},
    {Dunmarch::Utility::Constants::BOSS_GHOUL, 3},
    {Dunmarch::Utility::Constants::BOSS_VAMPIRE, 3},
    {Dunmarch::Utility::Constants::BOSS_SKELETON, 3},
    {Dunmarch::Utility::Constants::BOSS_MUMMY, 3},
    {Dunmarch::Utility::Constants::ENEMY_SPAWNED_SKELETON, 20},
    {Dunmarch::Utility::Constants::ENEMY_SPAWNED_SCARAB, 20},
    {Dunmarch::Utility::Constants::BOSS_SPIDER, 3},
    {Dunmarch::Utility::Constants::ENEMY_SPIDER_ADD, 50},
};
}  // namespace

// The lists are created here and not on demand: OnEnemySpawn refuses a kind that has no entry, so
// a new enemy type needs a row in kKinds.
AliveEnemyManager::AliveEnemyManager() {
    EnemiesAlive.reserve(std::size(kKinds));
    for (const Kind& kind : kKinds) {
        EnemiesAlive.push_back({kind.name, {}});
        EnemiesAlive.back().Enemies.reserve(kind.capacity);
    }
}

AliveEnemyManager::~AliveEnemyManager() {
    // The jobs hold views into this object's arrays, so they must end before the members are
    // destroyed.
    CompletePendingJobs();
}

bool AliveEnemyManager::IsRanged(std::string_view EnemyType) {
    return EnemyType == Dunmarch::Utility::Constants::ENEMY_RANGED ||
           EnemyType == Dunmarch::Utility::Constants::BOSS_MUMMY;
}

AliveEnemyManager::EnemyList* AliveEnemyManager::FindList(std::string_view EnemyType) {
    auto found = std::find_if(EnemiesAlive.begin(), EnemiesAlive.end(),
                              [EnemyType](const EnemyList& list) { return list.Type == EnemyType; });
    // The pointer leads into EnemiesAlive itself, so it is valid only while that vector isn't
    // resized.
    return found == EnemiesAlive.end() ? nullptr : &*found;
}

const std::vector<engine::Handle<AI::Enemy>>* AliveEnemyManager::EnemiesOf(std::string_view EnemyType) const {
    // Casting const away lets both kinds of caller share one lookup; FindList changes nothing, and
    // the result is handed out as const again.
    const EnemyList* list = const_cast<AliveEnemyManager*>(this)->FindList(EnemyType);
    return list ? &list->Enemies : nullptr;
}

void AliveEnemyManager::OnEnemySpawn(AI::Enemy& enemy) {
    const std::string& name = enemy.Name();
    EnemyList* list = FindList(name);
    if (!list) {
        engine::Log::Error(
            "EnemiesAlive dictionary does not contain a key for: " + name +
            " cannot correctly track them. Not adding to prevent potentail memory leaks. This is "
            "most likely a problem with setting up the Enemy, or forgetting to add a new enemy type "
            "to AliveEnemyTracker");
        return;
    }
    list->Enemies.emplace_back(&enemy);
    // The event marks the step from no entries to one. A kind that empties and fills again raises
    // it again.
    if (list->Enemies.size() == 1)
        OnFirstEnemySpawn.Invoke(name);
}

void AliveEnemyManager::OnEnemyDie(AI::Enemy& enemy, const std::string& /*PlayerId*/,
                                   const engine::Vec3& /*Position*/) {
    // This is a copy, so the name passed to the listeners doesn't depend on the enemy object.
    const std::string name = enemy.Name();
    EnemyList* list = FindList(name);
    if (!list) {
        engine::Log::Error(
            "EnemiesAlive dictionary does not contain a key for: " + name +
            " cannot correctly track them. Cannot remove them. This is most likely a problem with "
            "setting up the Enemy, or forgetting to add a new enemy type to AliveEnemyTracker");
        return;
    }
    // Entries are matched by object address, as many enemies share a name. Erasing keeps the order
    // of the others, which PopulateAgentsArray follows.
    auto found = std::find_if(list->Enemies.begin(), list->Enemies.end(),
                              [&enemy](const auto& listed) { return listed.Get() == &enemy; });
    if (found != list->Enemies.end())
        list->Enemies.erase(found);
    else
        engine::Log::Warning("Enemy " + name + " was not removed from EnemiesAlive[" + name +
                             "] because ???");
    if (list->Enemies.empty())
        OnAllEnemiesDied.Invoke(name);
}

void AliveEnemyManager::OnBossDie(AI::Enemy& Boss, const std::string& PlayerId,
                                  const engine::Vec3& Position) {
    OnEnemyDie(Boss, PlayerId, Position);
}

void AliveEnemyManager::OnBossSpawn(AI::Enemy& Boss) {
    OnEnemySpawn(Boss);
}

void AliveEnemyManager::OnStart() {
    StartRoutine(MoveAgents());
    Mask = engine::Layers::GetMask({"Default", "Player", "GOTerrain"});
    // Without a navigation system in the world, the iteration budget is simply not applied.
    if (engine::NavigationSystem* navigation = engine::NavigationSystem::Of(GetWorld()))
        navigation->SetPathfindingIterationsPerFrame(NavmeshIterationsPerFrame);
}

void AliveEnemyManager::OnDisabled() {
    // Deactivation ends the routine; its arrays must not be used by a job afterwards.
    CompletePendingJobs();
}

void AliveEnemyManager::CompletePendingJobs() {
    m_MeleeJob.Complete();
    m_CastJob.Complete();
    m_RangedJob.Complete();
}

int AliveEnemyManager::PopulateAgentsArray(int enemiesAlive, bool OnlyRangedEnemies, ChaserArray& agents,
                                           RecordArray& records, const HitArray& hits) {
    // The smallest of the three bounds keeps each write inside both arrays. An enemy that spawned
    // after the count can find no slot left and then waits for the next cycle.
    const int capacity =
        std::min({enemiesAlive, static_cast<int>(agents.size()), static_cast<int>(records.size())});
    int taken = 0;
    for (const EnemyList& list : EnemiesAlive) {
        const bool ranged = IsRanged(list.Type);
        if (ranged != OnlyRangedEnemies)
            continue;
        for (const auto& handle : list.Enemies) {
            if (taken >= capacity)
                return taken;
            AI::Enemy* enemy = handle.Get();
            AI::NavMeshAgentFollowTarget* chaser = enemy ? enemy->FollowTarget.Get() : nullptr;
            // A skipped enemy uses up no slot, so the filled part has no gaps: of three entries
            // with the second gone, the first and third land in slots 0 and 1.
            if (!chaser)
                continue;
            agents[taken] = chaser;
            records[taken] = AI::FollowTargetData(*chaser);
            // Hits are paired by slot, not by enemy, so they fit only if they were cast for the
            // same order. A slot past the end of the hits counts as no hit.
            const engine::Collider* hit =
                taken < static_cast<int>(hits.size()) ? hits[taken].collider : nullptr;
            // Melee kinds always count as seeing their target. A ranged one needs a hit whose
            // object carries an AttackablePlayer, so a cast stopped by terrain gives false.
            records[taken].HasLineOfSight =
                !ranged || (hit && hit->GetGameObject().GetComponent<AttackablePlayer>() != nullptr);
            ++taken;
        }
    }
    return taken;
}

}  // namespace QuarnSoftware::Dunmarch
