/*
 * Computes a canvas's scale and size and fits screen-space roots to the screen. Refresh combines
 * the screen's pixels with ScaleFactor, places the transform and then has the RectTransform lay
 * out its hierarchy. It remembers the pixels and scale it used, so unforced calls with the same
 * values cost little. Nested and world-space canvases skip this and take their size from their own
 * rectangle.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const TypeInfo& Canvas::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<Canvas, Component>("Canvas", [](auto& t) {
        t.Field("RenderMode", &Canvas::RenderMode);
        t.Field("SortingOrder", &Canvas::SortingOrder);
        t.Field("ScaleMode", &Canvas::ScaleMode);
        t.Field("ScaleFactor", &Canvas::ScaleFactorSetting);
        t.Field("ReferenceResolution", &Canvas::ReferenceResolution);
        t.Field("MatchWidthOrHeight", &Canvas::MatchWidthOrHeight);
        t.Field("WorldCamera", &Canvas::WorldCamera);
    });
    return type;
}

bool Canvas::IsRootCanvas() const {
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        const Canvas* above = t->GetGameObject().GetComponent<Canvas>();
        if (above && above->Enabled())
            return false;
    }
    return true;
}

// Does not stop at the first match: the last enabled canvas met on the way up is the outermost.
const Canvas& Canvas::RootCanvas() const {
    const Canvas* root = this;
    for (const Transform* t = GetTransform().Parent(); t; t = t->Parent()) {
        const Canvas* above = t->GetGameObject().GetComponent<Canvas>();
        if (above && above->Enabled())
            root = above;
    }
    return *root;
}

float Canvas::ScaleFactor() const {
    if (!IsScreenSpaceRoot())
        return 1;
    // A zero or negative setting counts as 1, which also keeps the division in Size valid.
    if (ScaleMode == CanvasScaleMode::ConstantPixelSize)
        return ScaleFactorSetting > 0 ? ScaleFactorSetting : 1.0f;
    const Screen& screen = Screen::Of(GetWorld());
    if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0)
        return 1;
    // Logs make opposite ratios cancel: twice the reference width (1) and half its height (-1) at
    // match 0.5 give 0, so the scale is 1. A plain average of 2 and 0.5 would give 1.25.
    const float logWidth = std::log2(static_cast<float>(screen.Width()) / ReferenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screen.Height()) / ReferenceResolution.y);
    const float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vec2 Canvas::Size() const {
    if (IsScreenSpaceRoot()) {
        const Screen& screen = Screen::Of(GetWorld());
        // A 1600x1200 screen at scale 2 is 800x600 canvas units.
        return Vec2(static_cast<float>(screen.Width()), static_cast<float>(screen.Height())) / ScaleFactor();
    }
    const auto* rect = GetGameObject().GetComponent<RectTransform>();
    return rect ? rect->Size() : Vec2(0);
}

void Canvas::Refresh(bool force) {
    if (!IsScreenSpaceRoot())
        return;
    const Screen& screen = Screen::Of(GetWorld());
    const Vec2 pixels(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    const float scale = ScaleFactor();
    if (!force && pixels == m_PlacedScreen && scale == m_PlacedScale)
        return;
    m_PlacedScreen = pixels;
    m_PlacedScale = scale;
    Transform& transform = GetTransform();
    // A 1920x1080 screen puts the object at (960, 540, 0).
    transform.SetPositionAndRotation(Vec3(pixels * 0.5f, 0), math::kIdentity);
    transform.SetLocalScale(Vec3(scale));
    if (auto* rect = GetGameObject().GetComponent<RectTransform>()) {
        // The centred pivot goes with the position at the screen's centre and must be set before
        // the layout runs.
        rect->Pivot = Vec2(0.5f);
        rect->SyncHierarchy();
    }
}

}  // namespace engine
