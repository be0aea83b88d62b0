#pragma once
// The toast of a daily login reward: the amount ("50 GP!") and its zoom-in animation.

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace QuarnSoftware::Dunmarch::Social::Playfab {

class DailyLoginRewardNotification : public engine::Component {
    DUNMARCH_COMPONENT(DailyLoginRewardNotification)
public:
    engine::Handle<engine::Text> Text;
    engine::Handle<engine::Image> Image;
    // Taken from its own object when created; may be missing.
    engine::Handle<engine::Animator> Animator;

    // "ZoomIn" on the animator.
    void Animate();

protected:
    void OnCreate() override;
};

}  // namespace QuarnSoftware::Dunmarch::Social::Playfab
