/*
 * Converts points between world, viewport and screen space and builds picking rays from them.
 * HalfExtents holds the projection for both directions, so world-to-viewport and viewport-to-world
 * stay inverses of each other; the screen functions add the offset and size of ViewportRect on
 * top. Pixel sizes are read from the world's Screen on each call, so a resize shows at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace engine {

const TypeInfo& Camera::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<Camera, Component>("Camera", [](auto& t) {
        t.Field("FieldOfView", &Camera::FieldOfView);
        t.Field("NearClipPlane", &Camera::NearClipPlane);
        t.Field("FarClipPlane", &Camera::FarClipPlane);
        t.Field("Orthographic", &Camera::Orthographic);
        t.Field("OrthographicSize", &Camera::OrthographicSize);
        t.Field("ViewportRect", &Camera::ViewportRect);
        t.Field("Depth", &Camera::Depth);
        t.Field("CullingMask", &Camera::CullingMask);
        t.Field("BackgroundColor", &Camera::BackgroundColor);
    });
    return type;
}

Camera* Camera::Main(World& world) {
    for (Camera* camera : world.FindObjectsOfType<Camera>()) {
        if (camera->Enabled() && camera->GetGameObject().CompareTag(kMainCameraTag))
            return camera;
    }
    return nullptr;
}

float Camera::PixelWidth() const {
    // At least one pixel, because Aspect divides by the height and ScreenToViewportPoint by both
    // sizes.
    return std::max(1.0f, static_cast<float>(Screen::Of(GetWorld()).Width()) * ViewportRect.z);
}

float Camera::PixelHeight() const {
    return std::max(1.0f, static_cast<float>(Screen::Of(GetWorld()).Height()) * ViewportRect.w);
}

float Camera::Aspect() const {
    // Zero or a negative override means unset.
    return m_AspectOverride > 0 ? m_AspectOverride : PixelWidth() / PixelHeight();
}

Vec2 Camera::HalfExtents() const {
    // The clamp avoids a zero extent at 0 degrees, which WorldToViewportPoint would divide by, and
    // the tangent's blow-up at 180. A field of view of 90 with aspect 2 gives (2, 1).
    const float halfHeight = Orthographic
                                 ? OrthographicSize
                                 : std::tan(glm::radians(std::clamp(FieldOfView, 0.01f, 179.0f)) * 0.5f);
    return Vec2(halfHeight * Aspect(), halfHeight);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Transform& transform = GetTransform();
    const Vec3 local = glm::inverse(transform.Rotation()) * (world - transform.Position());
    const Vec2 half = HalfExtents();
    Vec2 ndc(local.x / half.x, local.y / half.y);
    if (!Orthographic) {
        // A point level with the camera would divide by zero. Negative depths are kept, so x and y
        // come out mirrored behind the camera; check the sign of z before using them.
        const float depth = std::abs(local.z) < math::kEpsilon ? math::kEpsilon : local.z;
        ndc /= depth;
    }
    // Maps -1..1 to 0..1. With 90 degrees and aspect 1, local (2, 0, 4) becomes 0.5, 0 after the
    // divide and (0.75, 0.5, 4) here.
    return Vec3((ndc + 1.0f) * 0.5f, local.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const Vec2 ndc = Vec2(viewport) * 2.0f - 1.0f;
    const Vec2 half = HalfExtents();
    // A perspective view widens in proportion to distance, undoing the divide by depth: viewport x
    // 0.75 at z 4 returns to local x 2.
    const float scale = Orthographic ? 1.0f : viewport.z;
    const Vec3 local(ndc.x * half.x * scale, ndc.y * half.y * scale, viewport.z);
    const Transform& transform = GetTransform();
    return transform.Position() + transform.Rotation() * local;
}

Vec3 Camera::ViewportToScreenPoint(const Vec3& viewport) const {
    const Screen& screen = Screen::Of(GetWorld());
    const Vec2 offset(ViewportRect.x * static_cast<float>(screen.Width()),
                      ViewportRect.y * static_cast<float>(screen.Height()));
    // On a screen 800 wide with the rectangle's x and width both 0.5, viewport x 0.5 lands on 400
    // + 0.5 * 400 = 600.
    return Vec3(offset + Vec2(viewport) * Vec2(PixelWidth(), PixelHeight()), viewport.z);
}

Vec3 Camera::ScreenToViewportPoint(const Vec3& screenPoint) const {
    const Screen& screen = Screen::Of(GetWorld());
    const Vec2 offset(ViewportRect.x * static_cast<float>(screen.Width()),
                      ViewportRect.y * static_cast<float>(screen.Height()));
    return Vec3((Vec2(screenPoint) - offset) / Vec2(PixelWidth(), PixelHeight()), screenPoint.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vec2& viewport) const {
    const Vec3 origin = ViewportToWorldPoint(Vec3(viewport, NearClipPlane));
    // Orthographic rays run parallel, while perspective rays fan out from the camera's position.
    // The latter need a positive NearClipPlane: at 0 the origin is the camera itself and no
    // direction is left.
    if (Orthographic)
        return Ray{origin, GetTransform().Forward()};
    return Ray{origin, math::Normalize(origin - GetTransform().Position())};
}

Ray Camera::ScreenPointToRay(const Vec2& screen) const {
    // The z of 0 is a filler; only x and y go on.
    return ViewportPointToRay(Vec2(ScreenToViewportPoint(Vec3(screen, 0))));
}

}  // namespace engine
