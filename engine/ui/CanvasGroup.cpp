/*
 * Answers what opacity and input rules apply to an object by walking from it up to the root.
 * ForEachGroup does the walk and decides where it ends, while the three queries only fold the
 * visited groups into a product or a logical and. Without groups they answer 1 or true.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Calls visit for every group that applies to the object, nearest first.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit&& visit) {
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        bool stop = false;
        for (CanvasGroup* group : t->GetGameObject().GetComponents<CanvasGroup>()) {
            // Skipped before its flags are read, so a disabled group cannot cut off the parents
            // either.
            if (!group->IsActiveAndEnabled())
                continue;
            visit(*group);
            // Only noted here: the other groups on the same object still count, whatever their
            // order.
            stop = stop || group->IgnoreParentGroups;
        }
        if (stop)
            return;
    }
}

}  // namespace

const TypeInfo& CanvasGroup::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<CanvasGroup, Component>("CanvasGroup", [](auto& t) {
        t.Field("Alpha", &CanvasGroup::Alpha);
        t.Field("Interactable", &CanvasGroup::Interactable);
        t.Field("BlocksRaycasts", &CanvasGroup::BlocksRaycasts);
        t.Field("IgnoreParentGroups", &CanvasGroup::IgnoreParentGroups);
    });
    return type;
}

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1;
    // Two groups at 0.5 give 0.25; a value of 1.5 counts as 1.
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= std::clamp(group.Alpha, 0.0f, 1.0f); });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.Interactable; });
    return allowed;
}

bool CanvasGroup::AllowsRaycasts(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { allowed = allowed && group.BlocksRaycasts; });
    return allowed;
}

}  // namespace engine
