#pragma once
// A display that records what the player and its power-ups ask of it.

#include <vector>

#include "player/PlayerHud.h"

namespace QuarnSoftware::Dunmarch::Testing {

class FakeHud : public UI::PlayerHud {
    DUNMARCH_COMPONENT(FakeHud)
public:
    void UpdateHealth(bool TookDamage) override { healthUpdates.push_back(TookDamage); }
    void UpdateGrenades() override { ++grenadeUpdates; }

    std::vector<bool> healthUpdates;
    int grenadeUpdates = 0;
};

inline const engine::TypeInfo& FakeHud::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<FakeHud, UI::PlayerHud>("FakeHud", [](auto&) {});
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Testing
