#pragma once
// Settings shared by a whole branch of the user interface: its opacity, whether its widgets take
// input and whether it catches pointer hits. Groups multiply (alpha) or combine (flags) up the
// hierarchy until a group that ignores its parents. Only enabled groups on active objects count.

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component {
    DUNMARCH_COMPONENT(CanvasGroup)

public:
    // 0..1 (values outside are clamped when applied).
    float Alpha = 1;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    // Product of the alphas of the groups over the object (1 without any).
    static float EffectiveAlpha(const GameObject& object);
    // False when any group over the object is not interactable.
    static bool AllowsInteraction(const GameObject& object);
    // False when any group over the object does not block raycasts.
    static bool AllowsRaycasts(const GameObject& object);
};

}  // namespace engine
