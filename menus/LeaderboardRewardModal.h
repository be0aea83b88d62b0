#pragma once
// The modal that announces the GP the player's leaderboard ranks earned. Its page's pre-push list
// calls PrePushAction and its post-pop list PostPopAction; closing the modal tells the server that
// the reward was announced.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Text.h"

namespace QuarnSoftware::Dunmarch::UI {

class LeaderboardRewardModal : public engine::Component {
    DUNMARCH_COMPONENT(LeaderboardRewardModal)
public:
    engine::Handle<engine::Text> Text;

    void PrePushAction();
    void PostPopAction();
};

}  // namespace QuarnSoftware::Dunmarch::UI
