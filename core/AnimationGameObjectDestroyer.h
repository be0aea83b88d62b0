#pragma once
// A pooled effect whose animation ends it: the animation's last event calls DestroyGameObject,
// which deactivates the object so that it goes back to its pool (or is destroyed without one).

#include "core/AutoReaddToPoolOnDisable.h"

namespace QuarnSoftware::Dunmarch::Utility {

class AnimationGameObjectDestroyer : public ObjectPools::AutoReaddToPoolOnDisable {
    DUNMARCH_COMPONENT(AnimationGameObjectDestroyer)
public:
    void DestroyGameObject();
};

}  // namespace QuarnSoftware::Dunmarch::Utility
