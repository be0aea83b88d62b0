/*
 * Shows the state of the player and the round on screen. The Update methods are called from
 * outside when something changes; health, grenades, score and level are read from the linked
 * player and round spawner, while enemy counts, time left and bonuses arrive as arguments. Widgets
 * are reached through handles and skipped when absent, so a layout may leave some out. The enemy
 * caption and the killed bar are shared: UpdateEnemies uses them for progress and UpdateTimeleft
 * for a countdown.
 */
#include "match/InGameUI.h"

#include "core/SimpleProgressBar.h"
#include "engine/animation/Animator.h"
#include "engine/base/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "match/MultiKillBonusHUD.h"
#include "match/PointManager.h"
#include "match/RoundSpawner.h"
#include "player/Player.h"
#include "player/PlayerHealth.h"
#include "powerups/PlayerPowerupManager.h"

namespace QuarnSoftware::Dunmarch::UI {

namespace {

void SetText(const engine::Handle<engine::Text>& label, std::string text) {
    if (engine::Text* shown = label.Get())
        shown->SetText(std::move(text));
}

// x / total, where an empty total counts as done (no NaN, no division by zero).
float Fraction(int done, int total) {
    // The casts come before the division; with integers 3 of 4 would give 0 instead of 0.75.
    return total > 0 ? static_cast<float>(done) / static_cast<float>(total) : 1.0f;
}

}  // namespace

const engine::TypeInfo& InGameUI::StaticType() {
    using G = InGameUI;
    static const engine::TypeInfo type = engine::TypeInfo::MakeDerived<G, PlayerHud>("InGameUI", [](auto& t) {
        t.Field("Player", &G::Player)
            .Field("PointManager", &G::PointManager)
            .Field("RoundSpawner", &G::RoundSpawner)
            .Field("ScoreText", &G::ScoreText)
            .Field("HealthText", &G::HealthText)
            .Field("HealthProgressBar", &G::HealthProgressBar)
            .Field("HeartBeatAnimator", &G::HeartBeatAnimator)
            .Field("HealthIcon", &G::HealthIcon)
            .Field("GrenadesText", &G::GrenadesText)
            .Field("LevelText", &G::LevelText)
            .Field("EnemiesSpawnedProgressBar", &G::EnemiesSpawnedProgressBar)
            .Field("EnemiesKilledProgressBar", &G::EnemiesKilledProgressBar)
            .Field("EnemiesProgressBarText", &G::EnemiesProgressBarText)
            .Field("DamageFlasher", &G::DamageFlasher)
            .Field("DamageOpacityCurve", &G::DamageOpacityCurve)
            .Field("MultiKillBonus", &G::MultiKillBonus)
            .Field("DamageOverlay", &G::DamageOverlay)
            .Field("ScoreFormat", &G::ScoreFormat)
            .Field("Slash", &G::Slash)
            .Field("TimeleftFormat", &G::TimeleftFormat)
            .Field("ProgressBarMessage", &G::ProgressBarMessage)
            .Field("ProgressBarKillEnemiesMessage", &G::ProgressBarKillEnemiesMessage)
            .Field("HealthFormat", &G::HealthFormat)
            .Field("White", &G::White)
            .Field("Red", &G::Red);
    });
    return type;
}

InGameUI* InGameUI::Of(const Dunmarch::Player& player) {
    // Null when the player has no HUD or one of another type, so callers have to check.
    return dynamic_cast<InGameUI*>(player.HUD.Get());
}

void InGameUI::OnCreate() {
    // An Image on the heart's own object takes precedence over an icon assigned through the field.
    if (engine::Animator* heart = HeartBeatAnimator.Get()) {
        if (auto* icon = heart->GetGameObject().GetComponent<engine::Image>())
            HealthIcon = icon;
    }
}

void InGameUI::OnStart() {
    // UpdateHealth builds its tint from this colour and replaces only the alpha, so it has to be
    // read before the overlay is first tinted.
    if (engine::Image* overlay = DamageOverlay.Get())
        DefaultDamageColor = overlay->GetColor();
}

void InGameUI::UpdateHealth(bool TookDamage) {
    const PlayerHealth* health = Player ? Player->Health.Get() : nullptr;
    if (!health)
        return;
    // A maximum of zero counts as no health left, which also avoids dividing by zero.
    const float ratio = health->MaxHealth > 0 ? static_cast<float>(health->CurrentHealth) /
                                                    static_cast<float>(health->MaxHealth)
                                              : 0.0f;
    SetText(HealthText, engine::Format(HealthFormat, health->CurrentHealth, Slash, health->MaxHealth));
    if (SimpleProgressBar* bar = HealthProgressBar.Get())
        bar->SetProgress(ratio);
    if (engine::Image* overlay = DamageOverlay.Get()) {
        engine::Color tint = DefaultDamageColor;
        // The curve is read at the share of health remaining, not at the share lost.
        tint.a = DamageOpacityCurve.Evaluate(ratio);
        overlay->SetColor(tint);
    }
    if (engine::Image* icon = HealthIcon.Get())
        icon->SetColor(engine::LerpColor(Red, White, ratio));
    // The heart speeds up as health falls: 1 at full health, 3.25 at a quarter and 4 at zero.
    if (engine::Animator* heart = HeartBeatAnimator.Get())
        heart->SetFloat("Speed", 1.0f + (1.0f - ratio) * 3.0f);
    // Healing refreshes the same widgets but sets off no flash.
    if (TookDamage) {
        if (engine::Animator* flasher = DamageFlasher.Get())
            flasher->SetTrigger("Flash");
    }
}

void InGameUI::UpdateGrenades() {
    const Powerups::PlayerPowerupManager* powerups = Player ? Player->PowerupManager.Get() : nullptr;
    if (powerups)
        SetText(GrenadesText, std::to_string(powerups->GetGrenadeCount()));
}

void InGameUI::UpdateScore() {
    if (Player)
        SetText(ScoreText, engine::FormatInt(Player->RoundStats.TotalScore, ScoreFormat));
}

void InGameUI::UpdateMultiKillBonus(int Score, int Kills) {
    if (MultiKillBonusHUD* banner = MultiKillBonus.Get())
        banner->SetScore(Score, Kills);
}

void InGameUI::UpdateLevel() {
    ResetPause();
    if (RoundSpawner)
        SetText(LevelText, std::to_string(RoundSpawner->Level));
}

void InGameUI::UpdateEnemies(int EnemiesSpawned, int TotalEnemiesToSpawn, int EnemiesKilled, int TotalBosses,
                             int BossesSpawned, int BossesKilled) {
    float spawned = Fraction(EnemiesSpawned, TotalEnemiesToSpawn);
    float killed = Fraction(EnemiesKilled, TotalEnemiesToSpawn);
    // Enemies and bosses weigh half each: 10 of 20 enemies and 0 of 1 boss give 0.25. Rounds
    // without bosses skip this, as an empty total counts as done and would lift 0.5 to 0.75.
    if (TotalBosses > 0) {
        spawned = (spawned + Fraction(BossesSpawned, TotalBosses)) / 2.0f;
        killed = (killed + Fraction(BossesKilled, TotalBosses)) / 2.0f;
    }
    // The killed bar is updated only if the spawned bar exists. The stored values are the
    // unclamped ones.
    if (SimpleProgressBar* spawnedBar = EnemiesSpawnedProgressBar.Get()) {
        SpawnedProgress = spawned;
        KilledProgress = killed;
        spawnedBar->SetProgress(engine::math::Clamp01(spawned));
        if (SimpleProgressBar* killedBar = EnemiesKilledProgressBar.Get())
            killedBar->SetProgress(engine::math::Clamp01(killed));
        // Once everything has spawned the caption is left alone, so that a countdown written by
        // UpdateTimeleft is not overwritten.
        if (spawned != 1.0f)
            SetCaption(ProgressBarMessage);
    }
    // Everything is dead: the bars just set to full go back to 0 for the next round. Totals of
    // zero with no kills meet this condition too.
    if (TotalEnemiesToSpawn == EnemiesKilled && TotalBosses == BossesKilled) {
        StopAllRoutines();
        SetCaption(ProgressBarMessage);
        if (SimpleProgressBar* spawnedBar = EnemiesSpawnedProgressBar.Get())
            spawnedBar->SetProgress(0);
        if (SimpleProgressBar* killedBar = EnemiesKilledProgressBar.Get())
            killedBar->SetProgress(0);
    }
}

void InGameUI::UpdateTimeleft(float Timeleft, float TotalTime) {
    SetCaption(engine::Format(ProgressBarKillEnemiesMessage, engine::FormatFloat(Timeleft, TimeleftFormat)));
    // The bar fills as time runs out: 12 s left of 30 s gives 0.6. Without a total time it is
    // full, and the clamp below covers a time left under zero or above the total.
    const float used = TotalTime > 0 ? 1.0f - Timeleft / TotalTime : 1.0f;
    if (SimpleProgressBar* killedBar = EnemiesKilledProgressBar.Get())
        killedBar->SetProgressImmediate(engine::math::Clamp01(used));
}

void InGameUI::SetCaption(const std::string& caption) {
    SetText(EnemiesProgressBarText, caption);
}

}  // namespace QuarnSoftware::Dunmarch::UI
