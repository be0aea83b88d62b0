#pragma once
// One player's heads-up display: health text, bar, heartbeat and damage overlay, score, grenades,
// round number, the round-progress bars or, in time trial, the time left. It does nothing by
// itself: the player's health and power-ups, scoring, the enemy spawner and the round controller
// call its update operations. Every widget is optional; an update skips a missing one.

#include <string>

#include "core/Curve.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "player/PlayerHud.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace QuarnSoftware::Dunmarch {
class Player;
class PointManager;
class RoundSpawner;
}  // namespace QuarnSoftware::Dunmarch

namespace QuarnSoftware::Dunmarch::UI {

class MultiKillBonusHUD;
class SimpleProgressBar;

class InGameUI : public PlayerHud {
    DUNMARCH_COMPONENT(InGameUI)
public:
    engine::Handle<Dunmarch::Player> Player;
    engine::Handle<Dunmarch::PointManager> PointManager;
    engine::Handle<Dunmarch::RoundSpawner> RoundSpawner;
    engine::Handle<engine::Text> ScoreText;
    engine::Handle<engine::Text> HealthText;
    engine::Handle<UI::SimpleProgressBar> HealthProgressBar;
    // Float parameter "Speed".
    engine::Handle<engine::Animator> HeartBeatAnimator;
    // The image on the heartbeat animator's object, taken when created.
    engine::Handle<engine::Image> HealthIcon;
    engine::Handle<engine::Text> GrenadesText;
    engine::Handle<engine::Text> LevelText;
    engine::Handle<UI::SimpleProgressBar> EnemiesSpawnedProgressBar;
    engine::Handle<UI::SimpleProgressBar> EnemiesKilledProgressBar;
    engine::Handle<engine::Text> EnemiesProgressBarText;
    // Trigger "Flash" on damage.
    engine::Handle<engine::Animator> DamageFlasher;
    // Overlay opacity over the health ratio.
    Model::Curve DamageOpacityCurve;
    engine::Handle<UI::MultiKillBonusHUD> MultiKillBonus;
    engine::Handle<engine::Image> DamageOverlay;
    // The overlay's colour as set in the scene, taken when started.
    engine::Color DefaultDamageColor = engine::colors::kWhite;
    std::string ScoreFormat = "N0";
    std::string Slash = " / ";
    std::string TimeleftFormat = "F1";
    std::string ProgressBarMessage = "Level Progress";
    std::string ProgressBarKillEnemiesMessage = "Time left {0}";
    // Current health, Slash, maximum health.
    std::string HealthFormat = "{0}{1}{2}";
    float SpawnedProgress = 0;
    float KilledProgress = 0;
    engine::Color White = engine::colors::kWhite;
    engine::Color Red = engine::ColorFrom255(172, 0, 0);

    // The display of a player's HUD; nullptr when it has none or another kind.
    static InGameUI* Of(const Dunmarch::Player& player);

    void UpdateHealth(bool TookDamage) override;
    void UpdateGrenades() override;
    void UpdateScore();
    void UpdateMultiKillBonus(int Score, int Kills);
    void UpdateLevel();
    void UpdateEnemies(int EnemiesSpawned, int TotalEnemiesToSpawn, int EnemiesKilled, int TotalBosses,
                       int BossesSpawned, int BossesKilled);
    void UpdateTimeleft(float Timeleft, float TotalTime);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void SetCaption(const std::string& caption);
};

}  // namespace QuarnSoftware::Dunmarch::UI
