#pragma once
// Keeps its object at the target's position plus Offset, every frame. Without a target it stays.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch::Utility {

class FollowTarget : public engine::Component {
    DUNMARCH_COMPONENT(FollowTarget)
public:
    engine::Handle<engine::GameObject> Target;
    engine::Vec3 Offset{0};

protected:
    void OnFrame() override;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
