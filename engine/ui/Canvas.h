#pragma once
// The root of a user interface. A screen-space root canvas covers the screen: its object is placed
// at the screen's centre with its scale factor, so that positions under it are screen pixels in the
// world; its rectangle is the screen's size in canvas units. World-space canvases are placed in the
// scene like any object and keep their own rectangle.
//
// Scaling: with ConstantPixelSize a canvas unit is ScaleFactorSetting pixels; with
// ScaleWithScreenSize the factor follows the screen against ReferenceResolution, matching width (0),
// height (1) or a blend in between (on a log scale).

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/render/EnumNames.h"

namespace engine {

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
DUNMARCH_ENUM_NAMES(CanvasRenderMode, {{CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                       {CanvasRenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
                                       {CanvasRenderMode::WorldSpace, "WorldSpace"}})

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
DUNMARCH_ENUM_NAMES(CanvasScaleMode, {{CanvasScaleMode::ConstantPixelSize, "ConstantPixelSize"},
                                      {CanvasScaleMode::ScaleWithScreenSize, "ScaleWithScreenSize"}})

class Canvas : public Component {
    DUNMARCH_COMPONENT(Canvas)

public:
    CanvasRenderMode RenderMode = CanvasRenderMode::ScreenSpaceOverlay;
    // Canvases draw in increasing order; later ones cover earlier ones.
    int SortingOrder = 0;
    CanvasScaleMode ScaleMode = CanvasScaleMode::ConstantPixelSize;
    float ScaleFactorSetting = 1;
    // Pixels.
    Vec2 ReferenceResolution{800, 600};
    float MatchWidthOrHeight = 0;
    // The camera of a ScreenSpaceCamera canvas (events of world-space canvases too).
    Handle<Camera> WorldCamera;

    // No enabled canvas on an ancestor.
    bool IsRootCanvas() const;
    bool IsScreenSpaceRoot() const { return RenderMode != CanvasRenderMode::WorldSpace && IsRootCanvas(); }
    // The outermost enabled canvas this one is nested in (itself when it is a root).
    const Canvas& RootCanvas() const;
    // Pixels per canvas unit of a screen-space root canvas (1 for the others).
    float ScaleFactor() const;
    // The canvas rectangle's size in canvas units.
    Vec2 Size() const;
    // Places a screen-space root canvas over the screen; re-lays its rectangles when the screen's size
    // or the scale factor changed since the last call (or always when forced).
    void Refresh(bool force = false);

protected:
    void OnEnabled() override { Refresh(true); }

private:
    Vec2 m_PlacedScreen{0};
    float m_PlacedScale = 0;
};

}  // namespace engine
