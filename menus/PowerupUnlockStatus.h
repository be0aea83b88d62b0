#pragma once
// What the main menu asks of its power-up loadout modal: refresh which power-ups are unlocked
// (after the daily reward and after purchases). The loadout modal implements it; the menu finds
// it on the modal's object.

namespace QuarnSoftware::Dunmarch::UI {

class PowerupUnlockStatus {
public:
    virtual ~PowerupUnlockStatus() = default;
    virtual void SetupUnlockedStatus() = 0;
};

}  // namespace QuarnSoftware::Dunmarch::UI
