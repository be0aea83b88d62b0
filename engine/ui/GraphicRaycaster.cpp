/*
 * Hit-tests a point against the graphics below the canvas on the same object. Cheap flag checks
 * come first, then the rectangle, and the canvas groups last.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const TypeInfo& GraphicRaycaster::StaticType() {
    static const TypeInfo type =
        TypeInfo::MakeDerived<GraphicRaycaster, Component>("GraphicRaycaster", [](auto&) {});
    return type;
}

std::vector<Graphic*> GraphicRaycaster::Raycast(const Vec2& screenPoint) const {
    std::vector<Graphic*> hits;
    const Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    // The point is later compared directly with world rectangles, which is why only a screen-space
    // root qualifies.
    if (!IsActiveAndEnabled() || !canvas || !canvas->Enabled() || !canvas->IsScreenSpaceRoot())
        return hits;
    std::vector<Graphic*> graphics;
    GetGameObject().GetComponentsInChildren(graphics);
    for (Graphic* graphic : graphics) {
        if (!graphic->RaycastTarget || !graphic->Enabled())
            continue;
        // A graphic without a RectTransform is never hit, although LayoutRect gives it a default
        // area.
        const RectTransform* rect = graphic->GetRectTransform();
        if (!rect || !rect->WorldRect().Contains(screenPoint))
            continue;
        if (!CanvasGroup::AllowsRaycasts(graphic->GetGameObject()))
            continue;
        hits.push_back(graphic);
    }
    // Collected background, button, label; returned label, button, background.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

}  // namespace engine
