/*
 * Moves its object under TargetParent when its conditions allow it. CheckReparent gathers an
 * answer from each condition that is set, combines them and calls SetAsParent for the move.
 * Calling SetAsParent directly skips the conditions.
 */
#include "core/Reparenter.h"

#include <vector>

#include "engine/base/Log.h"

namespace QuarnSoftware::Utility {

const engine::TypeInfo& Reparenter::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<Reparenter, engine::Component>("Reparenter", [](auto& t) {
            t.Field("TargetParent", &Reparenter::TargetParent)
                .Field("SetFirstSibling", &Reparenter::SetFirstSibling)
                .Field("SetLastSibling", &Reparenter::SetLastSibling)
                .Field("RetainPositionOnReparent", &Reparenter::RetainPositionOnReparent)
                .Field("AllConditionsMustBeTrue", &Reparenter::AllConditionsMustBeTrue)
                .Field("PlatformCondition", &Reparenter::PlatformCondition)
                .Field("PlayerPrefsReparentCondition", &Reparenter::PlayerPrefsReparentCondition)
                .Method("CheckReparent", &Reparenter::CheckReparent)
                .Method("SetAsParent", &Reparenter::SetAsParent);
        });
    return type;
}

void Reparenter::CheckReparent() {
    std::vector<bool> answers;
    if (PlatformReparentCondition* platform = PlatformCondition.Get())
        answers.push_back(platform->ShouldReparent());
    // The type is written in full because the member of the same name hides the class inside this
    // one.
    if (QuarnSoftware::Utility::PlayerPrefsReparentCondition* prefs = PlayerPrefsReparentCondition.Get()) {
        answers.push_back(prefs->ShouldReparent());
    }
    // These starting values decide the case with no conditions set: the object moves when
    // AllConditionsMustBeTrue is on and stays when it is off. Answers of true and false give the
    // opposite: it stays when on and moves when off.
    bool allTrue = true;
    bool anyTrue = false;
    for (bool answer : answers) {
        allTrue = allTrue && answer;
        anyTrue = anyTrue || answer;
    }
    if (AllConditionsMustBeTrue ? allTrue : anyTrue)
        SetAsParent();
}

void Reparenter::SetAsParent() {
    engine::GameObject* parent = TargetParent.Get();
    if (!parent) {
        engine::Log::Warning("Reparenter on " + Name() + " has no TargetParent; it stays where it is");
        return;
    }
    GetTransform().SetParent(&parent->GetTransform(), RetainPositionOnReparent);
    // Sibling order counts among the children of the current parent, so it is set after the move.
    // SetFirstSibling wins when both flags are on.
    if (SetFirstSibling) {
        GetTransform().SetAsFirstSibling();
    } else if (SetLastSibling) {
        GetTransform().SetAsLastSibling();
    }
}

}  // namespace QuarnSoftware::Utility
