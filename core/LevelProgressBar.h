#pragma once
// The game bar with a level label beside it (gun pages write the label).

#include "core/SimpleProgressBar.h"
#include "engine/ui/Text.h"

namespace QuarnSoftware::Dunmarch::UI {

class LevelProgressBar : public SimpleProgressBar {
    DUNMARCH_COMPONENT(LevelProgressBar)
public:
    engine::Handle<engine::Text> LevelText;
};

}  // namespace QuarnSoftware::Dunmarch::UI
