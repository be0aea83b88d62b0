#pragma once
// Inverse-kinematics targets an animator records during its IK pass. The values are data: the window
// front end solves two-bone limbs from them, headless runs and tests read them back.

#include "engine/core/MathUtil.h"

namespace engine {

enum class IkGoal { LeftHand, RightHand, LeftFoot, RightFoot };
enum class IkHint { LeftElbow, RightElbow, LeftKnee, RightKnee };

inline constexpr int kIkGoalCount = 4;
inline constexpr int kIkHintCount = 4;

struct IkGoalTarget {
    Vec3 position{0};
    Quat rotation = math::kIdentity;
    float positionWeight = 0;  // 0..1
    float rotationWeight = 0;  // 0..1
};

struct IkHintTarget {
    Vec3 position{0};
    float positionWeight = 0;  // 0..1
};

}  // namespace engine
