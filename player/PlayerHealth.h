#pragma once
// The player's hit points, the low-health event and death at zero. CurrentHealth stays within
// 0..MaxHealth.

#include <string>

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class SpriteRenderer;
class TextMesh3D;
}  // namespace engine

namespace QuarnSoftware::Dunmarch {

class Player;

class PlayerHealth : public engine::Component {
    DUNMARCH_COMPONENT(PlayerHealth)
public:
    // True when health dropped to or below the threshold, false when healing rose above it.
    using LowHealthThreshholdReached = engine::Event<bool>;

    engine::Handle<Dunmarch::Player> Player;
    int MaxHealth = 100;
    // The starting health.
    int CurrentHealth = 100;
    // Optional label and bar.
    engine::Handle<engine::TextMesh3D> Text;
    engine::Handle<engine::SpriteRenderer> HealthBar;
    int LowHealthThreshold = 30;
    LowHealthThreshholdReached OnLowHealth;
    float MaxHealthBarSize = 3;
    std::string HealthFormat = "{0} / {1}";
    // Working values of the bar computation.
    float RemainingHealthPercent = 0;
    float NewXSize = 0;
    float TotalDifferenceInSize = 0;

    // Nothing while invulnerable or at 0 health; damage is cut to the health left.
    void TakeDamage(int Damage);
    // Up to MaxHealth; no death or invulnerability check.
    void AddHealth(int Health);
    void UpdateUI(bool TookDamage);
    void Die();
};

}  // namespace QuarnSoftware::Dunmarch
