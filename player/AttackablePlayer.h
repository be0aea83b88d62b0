#pragma once
// The player's Attackable: forwards every attack to its health.

#include "engine/core/Handle.h"
#include "player/Attackable.h"

namespace QuarnSoftware::Dunmarch {

class PlayerHealth;

class AttackablePlayer : public Attackable {
    DUNMARCH_COMPONENT(AttackablePlayer)
public:
    engine::Handle<PlayerHealth> Health;

    // PlayerHealth::TakeDamage; nothing without a health.
    void TakeDamage(int Damage) override;
};

}  // namespace QuarnSoftware::Dunmarch
