#pragma once
// A scene button's target: forgets every preference of the player.

#include "engine/core/Component.h"

namespace QuarnSoftware::Utility {

class ResetPlayerPrefs : public engine::Component {
    DUNMARCH_COMPONENT(ResetPlayerPrefs)
public:
    // Deletes every preference and saves the store.
    void Reset();
};

}  // namespace QuarnSoftware::Utility
