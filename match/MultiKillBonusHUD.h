#pragma once
// The multi-kill banner: the running streak's flavour text and bonus with a bar that drains to 0
// exactly when the streak window ends. Shown by "ZoomIn", refreshed by "Flash", hidden by
// "ZoomOut"; closing raises OnClose, which the scene binds to scoring's AddMultiKillBonus.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneEvent.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine
namespace QuarnSoftware::Dunmarch {
class PointManager;
}

namespace QuarnSoftware::Dunmarch::UI {

class SimpleProgressBar;

class MultiKillBonusHUD : public engine::Component {
    DUNMARCH_COMPONENT(MultiKillBonusHUD)
public:
    static constexpr const char* NUMBER_FORMAT = "N0";
    // Names of the operations called by name.
    static constexpr const char* CLOSE_ANIMATOR = "Close";
    static constexpr const char* START_COUNTDOWN_PROGRESS_BAR = "AnimateProgressBar";
    // Used when the banner has no scoring to ask; scoring's own default.
    static constexpr float DEFAULT_MULTI_KILL_TIME = 1.75f;

    struct FlavorTextStairs {
        int MinKills = 0;
        std::string Text;
        static const engine::TypeInfo& StaticType();
    };

    engine::Handle<engine::Text> FlavorTextDisplay;
    engine::Handle<engine::Text> ScoreTextDisplay;
    engine::Handle<engine::Animator> Animator;
    engine::Handle<Dunmarch::PointManager> PointManager;
    engine::Handle<UI::SimpleProgressBar> ProgressBar;
    engine::SceneEvent OnClose;
    // Ordered by rising MinKills; must not be empty.
    std::vector<FlavorTextStairs> FlavorText;
    int LastScore = 0;
    int LastKills = 0;

    void SetScore(int Score, int Kills);
    // The text of the last stair reached; below the first stair the first stair's text.
    std::string GetFlavorText(int Kills) const;
    void AnimateProgressBar();
    void Close();

private:
    float MultiKillTime() const;
    void Trigger(const char* name);
};

}  // namespace QuarnSoftware::Dunmarch::UI
