#pragma once
// A view into the scene. The camera looks along its transform's +Z with +Y up (scale is ignored).
//
// Spaces: screen points are pixels from the bottom-left corner of the screen (z = distance in
// front of the camera, in world units along its forward axis); viewport points are 0..1 across the
// camera's viewport rectangle. A point behind the camera answers a negative z.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Color.h"
#include "engine/render/Ray.h"

namespace engine {

class World;

class Camera : public Component {
    DUNMARCH_COMPONENT(Camera)

public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // Vertical, degrees.
    float FieldOfView = 60;
    float NearClipPlane = 0.3f;
    float FarClipPlane = 1000;
    bool Orthographic = false;
    // Half the view's height in world units, for orthographic cameras.
    float OrthographicSize = 5;
    // x, y, width, height as fractions of the screen.
    Vec4 ViewportRect{0, 0, 1, 1};
    // Cameras draw in increasing depth.
    float Depth = 0;
    std::uint32_t CullingMask = 0xffffffffu;
    ::engine::Color BackgroundColor{0.19f, 0.30f, 0.47f, 1};

    // The first enabled camera on an active object tagged "MainCamera", in creation order; nullptr
    // when there is none.
    static Camera* Main(World& world);

    // Width / height of the viewport in pixels (from the world's screen), unless set.
    float Aspect() const;
    void SetAspect(float aspect) { m_AspectOverride = aspect; }
    void ResetAspect() { m_AspectOverride = 0; }
    float PixelWidth() const;
    float PixelHeight() const;

    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // z of the point is the distance in front of the camera.
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ScreenToViewportPoint(const Vec3& screen) const;
    Vec3 ViewportToScreenPoint(const Vec3& viewport) const;
    // From the near plane through the point, direction of unit length.
    Ray ViewportPointToRay(const Vec2& viewport) const;
    Ray ScreenPointToRay(const Vec2& screen) const;

private:
    // Half extents of the view at one unit in front of the camera (perspective), or of the whole
    // view (orthographic).
    Vec2 HalfExtents() const;

    float m_AspectOverride = 0;
};

}  // namespace engine
