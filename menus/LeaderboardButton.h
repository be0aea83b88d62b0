#pragma once
// The label of the button that opens the leaderboards, naming the stored difficulty.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace QuarnSoftware::Dunmarch::UI {

class LeaderboardButton : public engine::Component {
    DUNMARCH_COMPONENT(LeaderboardButton)
public:
    engine::Handle<engine::Text> Text;
    // {0}: the difficulty's name.
    std::string TextFormat = "{0} Classic Leaderboards";

    void OnDifficultyChange(const std::string& Difficulty);

protected:
    void OnStart() override;
};

}  // namespace QuarnSoftware::Dunmarch::UI
