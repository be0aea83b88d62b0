#pragma once
// Moves its object under TargetParent when its conditions hold: checked when created and whenever
// a scene event calls CheckReparent. With AllConditionsMustBeTrue every present condition must
// answer true (so no condition at all moves it); otherwise one true answer is enough (and no
// condition keeps it in place).

#include "core/ReparentConditions.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Utility {

class Reparenter : public engine::Component {
    DUNMARCH_COMPONENT(Reparenter)
public:
    // The new parent's object.
    engine::Handle<engine::GameObject> TargetParent;
    bool SetFirstSibling = false;
    bool SetLastSibling = false;
    bool RetainPositionOnReparent = false;
    bool AllConditionsMustBeTrue = false;
    // Either may be empty.
    engine::Handle<PlatformReparentCondition> PlatformCondition;
    engine::Handle<QuarnSoftware::Utility::PlayerPrefsReparentCondition> PlayerPrefsReparentCondition;

    void CheckReparent();
    void SetAsParent();

protected:
    void OnCreate() override { CheckReparent(); }
};

}  // namespace QuarnSoftware::Utility
