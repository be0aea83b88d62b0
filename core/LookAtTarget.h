#pragma once
// Turns its object to look at Target every frame (world up as up); with Invert it then turns half
// round about its own vertical axis after the frame hooks, facing away from the target.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch::Utility {

class LookAtTarget : public engine::Component {
    DUNMARCH_COMPONENT(LookAtTarget)
public:
    engine::Handle<engine::GameObject> Target;
    bool Invert = false;

protected:
    void OnFrame() override;
    void OnLateFrame() override;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
