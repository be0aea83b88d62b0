#pragma once
// One star of the round grade. Animate and Reset set its animator's triggers; the star's
// animation calls AnimationCompleted when it ends, which raises OnAnimationComplete so that the
// grader animates the next star.

#include "engine/base/Event.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}

namespace QuarnSoftware::Dunmarch::UI {

class RoundGradeStar : public engine::Component {
    DUNMARCH_COMPONENT(RoundGradeStar)
public:
    using AnimationComplete = engine::Event<>;
    static constexpr const char* ANIMATE = "Animate";
    static constexpr const char* RESET = "Reset";

    // Its own, found when created.
    engine::Handle<engine::Animator> Animator;
    AnimationComplete OnAnimationComplete;

    void Animate();
    void Reset();
    void AnimationCompleted();

protected:
    void OnCreate() override;

private:
    void Trigger(const char* name);
};

}  // namespace QuarnSoftware::Dunmarch::UI
