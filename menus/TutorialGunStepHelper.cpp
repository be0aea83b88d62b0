/*
 * Moves the tutorial controller's pointer onto a button found by name inside the first child of a
 * scroll list. SetPointerPointAt is registered in the type info under its own name, and it
 * searches the hierarchy afresh on each call instead of keeping the button.
 */
#include "menus/TutorialGunStepHelper.h"

namespace QuarnSoftware::Dunmarch::Tutorial {

const engine::TypeInfo& TutorialGunStepHelper::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<TutorialGunStepHelper, engine::Component>(
            "TutorialGunStepHelper", [](auto& t) {
                t.Field("Tutorial", &TutorialGunStepHelper::Tutorial)
                    .Field("ScrollViewContent", &TutorialGunStepHelper::ScrollViewContent)
                    .Method("SetPointerPointAt", &TutorialGunStepHelper::SetPointerPointAt);
            });
    return type;
}

const engine::TypeInfo& TutorialMoveStep::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<TutorialMoveStep, engine::Component>("TutorialMoveStep", [](auto&) {});
    return type;
}

void TutorialGunStepHelper::SetPointerPointAt() {
    TutorialController* tutorial = Tutorial.Get();
    engine::GameObject* content = ScrollViewContent.Get();
    // An empty list ends the call with the pointer left where it was; front() below needs at least
    // one child.
    if (!tutorial || !content || content->GetTransform().Children().empty())
        return;
    engine::RectTransform* pointer = tutorial->Pointer.Get();
    engine::Transform& firstCard = *content->GetTransform().Children().front();
    for (engine::Transform* child : firstCard.Children()) {
        if (child->GetGameObject().Name() != CUSTOMIZE_BUTTON_NAME || !pointer)
            continue;
        pointer->SetParent(child, false);
        // Sibling order is counted under the new parent, so this has to follow SetParent.
        pointer->GetTransform().SetAsLastSibling();
        return;
    }
}

}  // namespace QuarnSoftware::Dunmarch::Tutorial
