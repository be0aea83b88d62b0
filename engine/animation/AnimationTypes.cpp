#include "engine/animation/AnimationTypes.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

namespace engine {

void RegisterAnimationTypes() {
    TypeRegistry& registry = TypeRegistry::Global();
    registry.Add<Animator>();
    registry.Add<AnimatorController>();
}

}  // namespace engine
