#pragma once
// Empty markers placed inside each gun model where the hands and elbows go.

#include "engine/core/Component.h"

namespace QuarnSoftware::Dunmarch::Utility {

class LeftHandIKTarget : public engine::Component {
    DUNMARCH_COMPONENT(LeftHandIKTarget)
};

class RightHandIKTarget : public engine::Component {
    DUNMARCH_COMPONENT(RightHandIKTarget)
};

class LeftElbowIKTarget : public engine::Component {
    DUNMARCH_COMPONENT(LeftElbowIKTarget)
};

class RightElbowIKTarget : public engine::Component {
    DUNMARCH_COMPONENT(RightElbowIKTarget)
};

}  // namespace QuarnSoftware::Dunmarch::Utility
