/*
 * Keeps the player's health and shows it on the label, the bar and the in-match display. Damage
 * and healing each compare the health before and after the change to report crossing the
 * low-health threshold, then store the new value and call UpdateUI. Damage also feeds the match
 * statistics and, on reaching 0, starts the player's death.
 */
#include "player/PlayerHealth.h"

#include <algorithm>

#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/TextMesh3D.h"
#include "player/Player.h"
#include "player/PlayerHud.h"
#include "powerups/PlayerPowerupManager.h"

namespace QuarnSoftware::Dunmarch {

const engine::TypeInfo& PlayerHealth::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PlayerHealth, engine::Component>("PlayerHealth", [](auto& t) {
            t.Field("Player", &PlayerHealth::Player)
                .Field("MaxHealth", &PlayerHealth::MaxHealth)
                .Field("CurrentHealth", &PlayerHealth::CurrentHealth)
                .Field("Text", &PlayerHealth::Text)
                .Field("HealthBar", &PlayerHealth::HealthBar)
                .Field("LowHealthThreshold", &PlayerHealth::LowHealthThreshold)
                .Field("MaxHealthBarSize", &PlayerHealth::MaxHealthBarSize)
                .Field("HealthFormat", &PlayerHealth::HealthFormat);
        });
    return type;
}

void PlayerHealth::TakeDamage(int Damage) {
    const Dunmarch::Player* player = Player.Get();
    const bool invulnerable = player && player->PowerupManager && player->PowerupManager->IsInvulnerable();
    // Ignoring hits at 0 health keeps a dead player from dying again and raising the death count.
    if (invulnerable || CurrentHealth <= 0)
        return;
    // A negative value would otherwise heal. The call goes on with 0 and still refreshes the
    // display, which GrantLife relies on.
    if (Damage < 0) {
        engine::Log::Warning("Negative damage " + std::to_string(Damage) + " on " + Name() + " counts as 0");
        Damage = 0;
    }
    // A hit of 30 at 20 health counts as 20. Health thus lands on exactly 0, which the death test
    // below needs, and the statistics count only health really lost.
    Damage = std::min(Damage, CurrentHealth);
    // Must run before the subtraction, as it compares old and new health. With a threshold of 30,
    // going from 35 to 25 reports low health; going on from 25 to 20 does not.
    if (CurrentHealth >= LowHealthThreshold && LowHealthThreshold >= CurrentHealth - Damage &&
        !OnLowHealth.IsEmpty())
        OnLowHealth.Invoke(true);
    CurrentHealth -= Damage;
    if (Dunmarch::Player* owner = Player.Get())
        owner->RoundStats.DamageTaken += Damage;
    if (CurrentHealth == 0)
        Die();
    UpdateUI(true);
}

// With a threshold of 30, healing 10 at 25 health ends the low-health state, while healing 5 only
// reaches 30 and does not. Health is capped at MaxHealth.
void PlayerHealth::AddHealth(int Health) {
    if (CurrentHealth < LowHealthThreshold && LowHealthThreshold < CurrentHealth + Health &&
        !OnLowHealth.IsEmpty())
        OnLowHealth.Invoke(false);
    CurrentHealth = std::min(MaxHealth, CurrentHealth + Health);
    UpdateUI(false);
}

void PlayerHealth::UpdateUI(bool TookDamage) {
    if (engine::TextMesh3D* label = Text.Get())
        label->Text = engine::Format(HealthFormat, CurrentHealth, MaxHealth);
    if (engine::SpriteRenderer* bar = HealthBar.Get()) {
        // A maximum of 0 would divide by zero: the bar then reads empty.
        RemainingHealthPercent =
            MaxHealth > 0 ? static_cast<float>(CurrentHealth) / static_cast<float>(MaxHealth) : 0.0f;
        NewXSize = MaxHealthBarSize * RemainingHealthPercent;
        TotalDifferenceInSize = MaxHealthBarSize - NewXSize;
        bar->Size.x = NewXSize;
        engine::Transform& transform = bar->GetTransform();
        engine::Vec3 position = transform.LocalPosition();
        // Moving the bar by half the lost width keeps a centred sprite's left edge in place. With
        // a full size of 2 and half health, the width is 1 and x is -0.5, so the left edge stays
        // at -1.
        position.x = -0.5f * TotalDifferenceInSize;
        transform.SetLocalPosition(position);
    }
    if (Dunmarch::Player* player = Player.Get()) {
        if (UI::PlayerHud* hud = player->HUD.Get())
            hud->UpdateHealth(TookDamage);
    }
}

// The player does the rest; without one, health simply stays at 0.
void PlayerHealth::Die() {
    if (Dunmarch::Player* player = Player.Get())
        player->Die();
}

}  // namespace QuarnSoftware::Dunmarch
