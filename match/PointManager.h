#pragma once
// The score of a match: kills credited with the enemy's point value, the multi-kill streak, kill,
// damage and per-kind counters in the player's match statistics, experience, the round-end bonus
// (ordinary play) and the time-trial round bonus. Every credited amount appears as a floating text
// from the "Floating Points" pool.
//
// The game has one player: scoring works on the first player of Players whatever id it is given.
// The streak bonus is not part of a kill; it is credited by AddMultiKillBonus, which the scene
// binds to the multi-kill banner's closing event.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"

namespace engine {
class ObjectPool;
class TextMesh3D;
}  // namespace engine
namespace QuarnSoftware::Dunmarch::Model {
class DifficultyMultiplier;
}
namespace QuarnSoftware::Dunmarch::AI {
class Enemy;
}
namespace QuarnSoftware::Dunmarch::UI {
class MultiKillBonusHUD;
}

namespace QuarnSoftware::Dunmarch {

class Player;
class RoundSpawner;

class PointManager : public engine::Component {
    DUNMARCH_COMPONENT(PointManager)
public:
    static constexpr const char* FLAVOR_TEXT_PLACEHOLDER = "{{FLAVOR_TEXT}}";
    static constexpr const char* POOL_NAME = "Floating Points";
    static constexpr int POOL_SIZE = 20;

    // Every player of the scene, found when started.
    std::vector<engine::Handle<Player>> Players;
    // Template object of the floating texts (kept inactive in the scene).
    engine::Handle<engine::TextMesh3D> ScorePrefab;
    engine::Handle<Dunmarch::RoundSpawner> RoundSpawner;
    engine::Handle<UI::MultiKillBonusHUD> multiKillBonusHUD;
    int BaseHealthBonus = 100;
    int BaseTimeleftBonus = 500;
    engine::Handle<engine::ObjectPool> PointPool;
    std::string ScoreTextFormat = "+{0}";
    std::string RoundBonusTextFormat = "Round Bonus! +{0}";
    std::string MultiKillBonusFormat = std::string(FLAVOR_TEXT_PLACEHOLDER) + "! +{0}";
    // Seconds within which the next kill continues a streak.
    float MultiKillTime = 1.75f;
    int MultiKillBonus = 10;
    // Game time of the last kill; far in the past before the first.
    float LastKillTime = -1.0e9f;
    int MinKillsForStreak = 2;
    int CurrentMultiKillBonus = 0;
    int KillsInStreak = 0;
    int LastBonus = 0;
    // The enemy multiplier at the round last used for a bonus; empty without a round controller.
    std::shared_ptr<Model::DifficultyMultiplier> CurrentDifficultyModifier;
    engine::Quat PointUpRotation = engine::math::Euler(90, 0, 0);

    void OnEnemyDie(const std::string& PlayerId, const std::string& EnemyDataType, int Score, int Experience,
                    const engine::Vec3& DeathPosition);
    void OnBossDie(const AI::Enemy& Boss, const std::string& PlayerId, const engine::Vec3& DeathPosition);
    void OnEnemyDamage(const std::string& PlayerId, int Damage);
    void EndRoundBonus();
    void AddTimeTrialRoundBonus(const std::string& PlayerId, int Level);
    // Credits the score, then shows CustomMessage formatted with it.
    void AddScore(const std::string& PlayerId, int Score, const std::string& CustomMessage);
    void AddScore(const std::string& PlayerId, int Score);
    void AddMultiKillBonus();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void HandleEnemyDeath(const std::string& PlayerId, const std::string& EnemyDataType, int Score,
                          int Experience, const engine::Vec3& DeathPosition, bool IsBoss);
    void AdvanceStreak(Player& player);
    void CountKill(Player& player, const std::string& EnemyDataType, int Score, bool IsBoss);
    // The first player, or nullptr after logging "No player exists with player id: ".
    Player* FirstPlayer(const std::string& PlayerId) const;
    // The enemy multiplier of the round controller at that level; empty without one.
    std::shared_ptr<Model::DifficultyMultiplier> MultiplierAt(int level) const;
    float PointMultiplier() const;
    static float HealthRatio(const Player& player);
    // A text from the pool at the position showing text; false when the pool gives none.
    bool ShowFloatingText(const engine::Vec3& position, const std::string& text);
};

}  // namespace QuarnSoftware::Dunmarch
