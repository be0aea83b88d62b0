// Enemy.h names QuarnSoftware::UI::Utility unqualified: it must come before any declaration of
// QuarnSoftware::Dunmarch::UI.
#include "enemies/Enemy.h"

#include "match/PointManager.h"

#include <algorithm>

#include "core/DifficultyMultiplier.h"
#include "core/Utils.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Text.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"
#include "engine/ui/TextMesh3D.h"
#include "match/InGameUI.h"
#include "match/MultiKillBonusHUD.h"
#include "match/RoundMath.h"
#include "match/RoundSpawner.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"

namespace QuarnSoftware::Dunmarch {

using Utility::Utils;

// The description is built on the first call and shared afterwards. Run-time state such as
// Players, PointPool and the streak counters is not registered.
const engine::TypeInfo& PointManager::StaticType() {
    using P = PointManager;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<P, engine::Component>("PointManager", [](auto& t) {
            t.Field("ScorePrefab", &P::ScorePrefab)
                .Field("RoundSpawner", &P::RoundSpawner)
                .Field("multiKillBonusHUD", &P::multiKillBonusHUD)
                .Field("BaseHealthBonus", &P::BaseHealthBonus)
                .Field("BaseTimeleftBonus", &P::BaseTimeleftBonus)
                .Field("ScoreTextFormat", &P::ScoreTextFormat)
                .Field("RoundBonusTextFormat", &P::RoundBonusTextFormat)
                .Field("MultiKillBonusFormat", &P::MultiKillBonusFormat)
                .Field("MultiKillTime", &P::MultiKillTime)
                .Field("MultiKillBonus", &P::MultiKillBonus)
                .Field("MinKillsForStreak", &P::MinKillsForStreak)
                .Field("PointUpRotation", &P::PointUpRotation)
                .Method("AddMultiKillBonus", &P::AddMultiKillBonus)
                .Method("EndRoundBonus", &P::EndRoundBonus);
        });
    return type;
}

// Without a prefab PointPool stays empty, so ShowFloatingText returns false; points are still
// credited, but each credit also logs an error.
void PointManager::OnCreate() {
    if (engine::TextMesh3D* prefab = ScorePrefab.Get()) {
        PointPool = &engine::ObjectPool::GetOrCreate(
            GetWorld(), POOL_NAME, prefab->GetGameObject(),
            {.size = POOL_SIZE, .grow = true, .createAllAtOnce = true, .shared = true});
    } else {
        engine::Log::Warning("PointManager " + Name() +
                             " has no ScorePrefab: scores are not shown in the scene");
    }
}

// The list is filled once, and the first player found is the one all scoring goes to. The
// multiplier starts at level 1 so that streak bonuses have a value to use before the first round
// bonus.
void PointManager::OnStart() {
    Players.clear();
    for (Player* player : GetWorld().FindObjectsOfType<Player>())
        Players.emplace_back(player);
    CurrentDifficultyModifier = MultiplierAt(1);
}

void PointManager::OnEnemyDie(const std::string& PlayerId, const std::string& EnemyDataType, int Score,
                              int Experience, const engine::Vec3& DeathPosition) {
    HandleEnemyDeath(PlayerId, EnemyDataType, Score, Experience, DeathPosition, false);
}

void PointManager::OnBossDie(const AI::Enemy& Boss, const std::string& PlayerId,
                             const engine::Vec3& DeathPosition) {
    HandleEnemyDeath(PlayerId, Boss.EnemyDataType, Boss.PointValue, Boss.Experience, DeathPosition, true);
}

// Shared path of ordinary enemies and bosses. Without a player it returns before anything changes,
// so the streak does not advance either. The floating text comes last and its failure costs no
// points: a Score of 50 shows as "+50" with the default format.
void PointManager::HandleEnemyDeath(const std::string& PlayerId, const std::string& EnemyDataType, int Score,
                                    int Experience, const engine::Vec3& DeathPosition, bool IsBoss) {
    Player* player = FirstPlayer(PlayerId);
    if (!player)
        return;
    AdvanceStreak(*player);
    CountKill(*player, EnemyDataType, Score, IsBoss);
    if (UI::InGameUI* hud = UI::InGameUI::Of(*player))
        hud->UpdateScore();
    player->AddExperience(Experience);
    if (!ShowFloatingText(DeathPosition, engine::Format(ScoreTextFormat, Score)))
        engine::Log::Error("Unable to get score text object from pool");
}

// The window runs from the previous kill, not from the start of the streak, and its end is
// included. With the defaults and a point multiplier of 0.5, kills at 10.0, 11.0 and 12.5 seconds
// form one streak: the second adds ceil(1.5 * 10) = 15 and the third another 15, leaving LastBonus
// at 30.
void PointManager::AdvanceStreak(Player& player) {
    const float now = GetWorld().Time().Now();
    if (now <= LastKillTime + MultiKillTime) {
        KillsInStreak += 1;
        if (KillsInStreak >= MinKillsForStreak) {
            CurrentMultiKillBonus +=
                CeilToInt((PointMultiplier() + 1.0f) * static_cast<float>(MultiKillBonus));
            LastBonus = CurrentMultiKillBonus;
        }
    } else {
        KillsInStreak = 1;
        // The finished streak's bonus is saved before the running sum is cleared, so
        // AddMultiKillBonus can still credit it after the next streak's first kill.
        LastBonus = CurrentMultiKillBonus;
        CurrentMultiKillBonus = 0;
    }
    LastKillTime = now;
    // A kill below the streak minimum leaves the multi-kill display untouched.
    if (KillsInStreak >= MinKillsForStreak) {
        if (UI::InGameUI* hud = UI::InGameUI::Of(player))
            hud->UpdateMultiKillBonus(CurrentMultiKillBonus, KillsInStreak);
    }
}

// The score is added as given, without the point multiplier. A boss raises its own counter instead
// of the ordinary one, while the counters by kind and by gun are updated for both.
void PointManager::CountKill(Player& player, const std::string& EnemyDataType, int Score, bool IsBoss) {
    auto& stats = player.RoundStats;
    stats.TotalScore += Score;
    if (IsBoss)
        stats.BossesKilled += 1;
    else
        stats.ZombiesKilled += 1;
    Utils::IncrementPlayerStatsWithReflection(stats, EnemyDataType);
    Utils::IncrementKillsWithGun(stats, Utils::GetEquippedGun());
}

void PointManager::AddMultiKillBonus() {
    Player* player = FirstPlayer("");
    if (!player)
        return;
    std::string flavor;
    if (UI::MultiKillBonusHUD* banner = multiKillBonusHUD.Get())
        flavor = banner->GetFlavorText(banner->LastKills);
    // The flavor text is put in first and {0} is left for AddScore to fill. With the text "Nice"
    // and a bonus of 30, the default format gives "Nice! +30"; without a banner the text is empty
    // and the result is "! +30".
    AddScore(player->Id, LastBonus,
             engine::ReplaceAll(MultiKillBonusFormat, FLAVOR_TEXT_PLACEHOLDER, flavor));
}

void PointManager::AddScore(const std::string& PlayerId, int Score) {
    AddScore(PlayerId, Score, RoundBonusTextFormat);
}

// The credit comes first: a text that cannot be shown must not cost the player the points.
void PointManager::AddScore(const std::string& PlayerId, int Score, const std::string& CustomMessage) {
    Player* player = FirstPlayer(PlayerId);
    if (!player)
        return;
    player->RoundStats.TotalScore += Score;
    if (UI::InGameUI* hud = UI::InGameUI::Of(*player))
        hud->UpdateScore();
    const engine::Transform& body =
        player->PlayerObject ? player->PlayerObject->GetTransform() : player->GetTransform();
    // The offset is two units along the world's forward axis, whichever way the player faces.
    if (!ShowFloatingText(body.Position() + engine::math::kForward * 2.0f,
                          engine::Format(CustomMessage, Score)))
        engine::Log::Error("Unable to get score text object from pool");
}

// With the default bases, half health, a point multiplier of 0.5, MaxTimeBonus 30 and Timeleft 15,
// the health part is 100 + ceil(1.25 * 100) = 225 and the time part 500 + ceil(2 * 500) = 1500, so
// 1725 is credited.
void PointManager::EndRoundBonus() {
    const int level = RoundSpawner ? RoundSpawner->Level : 0;
    // Must be set before PointMultiplier is read below. It also stays in force for streak bonuses
    // until the next round bonus replaces it.
    CurrentDifficultyModifier = MultiplierAt(level);
    const float pm = PointMultiplier();
    const float maxTimeBonus = RoundSpawner ? RoundSpawner->MaxTimeBonus : 0.0f;
    // The lower limit of 1 prevents a division by zero and keeps the time ratio from exceeding
    // maxTimeBonus.
    const float timeleft = std::max(RoundSpawner ? RoundSpawner->Timeleft : 0.0f, 1.0f);
    // Looping over a copy keeps the iteration valid even if Players changes while scores are
    // credited.
    const auto players = Players;
    for (const engine::Handle<Player>& handle : players) {
        Player* player = handle.Get();
        if (!player)
            continue;
        const float h = HealthRatio(*player);
        const float health = static_cast<float>(BaseHealthBonus);
        const float time = static_cast<float>(BaseTimeleftBonus);
        const int bonus = BaseHealthBonus + CeilToInt((1.0f + h * pm) * health) + BaseTimeleftBonus +
                          CeilToInt((1.0f + pm * (maxTimeBonus / timeleft)) * time);
        AddScore(player->Id, bonus, RoundBonusTextFormat);
    }
}

// The bonus scales with level and remaining health: level 4, a base of 100, half health and a
// multiplier of 0.5 give ceil(0.5 * 400 * 1.5) = 300. At zero health it is 0.
void PointManager::AddTimeTrialRoundBonus(const std::string& PlayerId, int Level) {
    if (Players.empty() || !Players.front())
        return;
    CurrentDifficultyModifier = MultiplierAt(Level);
    const float h = HealthRatio(*Players.front());
    // The product is formed in long long so that a high level cannot overflow int.
    const auto levelBonus = static_cast<float>(static_cast<long long>(Level) * BaseHealthBonus);
    const int bonus = CeilToInt(h * levelBonus * (PointMultiplier() + 1.0f));
    AddScore(PlayerId, bonus, RoundBonusTextFormat);
}

// Does not go through FirstPlayer, so a hit without a player is dropped without an error in the
// log.
void PointManager::OnEnemyDamage(const std::string& /*PlayerId*/, int Damage) {
    if (!Players.empty() && Players.front())
        Players.front()->RoundStats.DamageDone += Damage;
}

// The id appears only in the error message and does not select a player.
Player* PointManager::FirstPlayer(const std::string& PlayerId) const {
    Player* player = Players.empty() ? nullptr : Players.front().Get();
    if (!player)
        engine::Log::Error("No player exists with player id: " + PlayerId);
    return player;
}

std::shared_ptr<Model::DifficultyMultiplier> PointManager::MultiplierAt(int level) const {
    if (!RoundSpawner)
        return nullptr;
    std::shared_ptr<Model::DifficultyMultiplier> base = RoundSpawner->GetDifficultyMultiplier();
    return base ? base->MultiplyByLevel(level) : nullptr;
}

// The fallback of 0 is neutral, because the formulas add 1 to the multiplier or to its product.
float PointManager::PointMultiplier() const {
    return CurrentDifficultyModifier ? CurrentDifficultyModifier->PointMultiplier : 0.0f;
}

// A missing health component or a maximum of 0 or less counts as no health, which also avoids
// dividing by zero. The casts keep the fraction: 50 of 100 gives 0.5.
float PointManager::HealthRatio(const Player& player) {
    const PlayerHealth* health = player.Health.Get();
    if (!health || health->MaxHealth <= 0)
        return 0.0f;
    return static_cast<float>(health->CurrentHealth) / static_cast<float>(health->MaxHealth);
}

bool PointManager::ShowFloatingText(const engine::Vec3& position, const std::string& text) {
    engine::ObjectPool* pool = PointPool.Get();
    engine::GameObject* object = pool ? pool->NextFree(position, PointUpRotation) : nullptr;
    if (!object)
        return false;
    // An object without a text mesh still counts as shown, so the caller logs no error.
    if (auto* mesh = object->GetComponentInChildren<engine::TextMesh3D>())
        mesh->Text = text;
    return true;
}

}  // namespace QuarnSoftware::Dunmarch
