// The radial fills of Image: a fan from the sweep's centre through the rectangle's edge points
// between the start and end angles.

#include <algorithm>
#include <cmath>

#include "engine/ui/Image.h"

namespace engine {

namespace {

// Angles are in degrees, counter-clockwise from the positive x axis, matching atan2 in
// AddRadialFill.
struct Sweep {
    Vec2 center;
    float startDegrees;
    // Signed: negative runs clockwise.
    float degrees;
};

// Picks the centre and the lowest angle of the range that faces into the rectangle, then scales
// the range by the amount. An origin outside 0..3 is clamped, as it indexes the tables.
Sweep SweepOf(FillMethod method, int origin, bool clockwise, float amount, const Rect& rect) {
    const int o = std::clamp(origin, 0, 3);
    float low = 0, span = 360;
    Vec2 center = rect.Center();
    if (method == FillMethod::Radial90) {
        static constexpr float kQuadrant[] = {0, -90, 180, 90};
        const Vec2 corners[] = {
            rect.Min(), {rect.X, rect.Y + rect.Height}, rect.Max(), {rect.X + rect.Width, rect.Y}};
        center = corners[o];
        low = kQuadrant[o];
        span = 90;
    } else if (method == FillMethod::Radial180) {
        static constexpr float kInward[] = {90, 0, -90, 180};
        const Vec2 edges[] = {{rect.Center().x, rect.Y},
                              {rect.X, rect.Center().y},
                              {rect.Center().x, rect.Y + rect.Height},
                              {rect.X + rect.Width, rect.Center().y}};
        center = edges[o];
        // The half turn is centred on the inward direction: for the bottom edge, 90 - 90 = 0, so
        // it covers 0 to 180.
        low = kInward[o] - 90;
        span = 180;
    } else {
        static constexpr float kStart[] = {-90, 0, 90, 180};
        low = kStart[o];
        // A full turn begins at the same angle in both directions; only the sign differs.
        return Sweep{center, low, (clockwise ? -span : span) * amount};
    }
    // Clockwise starts from the high end. Half of a bottom-left quarter runs from 90 down to 45,
    // or from 0 up to 45 counter-clockwise.
    return clockwise ? Sweep{center, low + span, -span * amount} : Sweep{center, low, span * amount};
}

// Where a ray from the centre at this angle leaves the rectangle.
Vec2 EdgePoint(const Rect& rect, const Vec2& center, float degrees) {
    const Vec2 direction(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
    float distance = 1e30f;
    for (int axis = 0; axis < 2; ++axis) {
        // Skips an axis the ray is parallel to. With the centre on an edge, a rounding error in
        // the cosine could otherwise yield distance 0 and collapse the point onto the centre.
        if (std::abs(direction[axis]) < 1e-5f)
            continue;
        const float edge = direction[axis] > 0 ? rect.Max()[axis] : rect.Min()[axis];
        distance = std::min(distance, std::max((edge - center[axis]) / direction[axis], 0.0f));
    }
    return center + direction * distance;
}

// How far along the sweep an angle lies, in degrees 0..360.
float Progress(const Sweep& sweep, float degrees) {
    const float along = sweep.degrees < 0 ? sweep.startDegrees - degrees : degrees - sweep.startDegrees;
    // The inner fmod may be negative, hence the added turn. Clockwise from -90, a corner at 135
    // gives -225, which becomes 135.
    return std::fmod(std::fmod(along, 360.0f) + 360.0f, 360.0f);
}

}  // namespace

void Image::AddRadialFill(std::vector<UIVertex>& vertices, std::vector<std::uint32_t>& indices,
                          const Rect& rect, Color32 color) const {
    const Sweep sweep = SweepOf(m_FillMethod, m_FillOrigin, m_FillClockwise, FillAmount(), rect);
    std::vector<std::pair<float, Vec2>> outline{{0.0f, EdgePoint(rect, sweep.center, sweep.startDegrees)}};
    for (const Vec2& corner :
         {rect.Min(), Vec2(rect.X, rect.Y + rect.Height), rect.Max(), Vec2(rect.X + rect.Width, rect.Y)}) {
        const Vec2 offset = corner - sweep.center;
        // In a quarter fill one corner is the centre itself and has no angle.
        if (glm::length(offset) < 1e-4f)
            continue;
        const float progress = Progress(sweep, glm::degrees(std::atan2(offset.y, offset.x)));
        // Corners at either end of the sweep are left out, since the end points already cover
        // them.
        if (progress > 1e-3f && progress < std::abs(sweep.degrees) - 1e-3f)
            outline.emplace_back(progress, corner);
    }
    // The corners come in a fixed order, not sweep order; the start point stays first.
    std::sort(outline.begin() + 1, outline.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    outline.emplace_back(std::abs(sweep.degrees),
                         EdgePoint(rect, sweep.center, sweep.startDegrees + sweep.degrees));

    auto vertexAt = [&](const Vec2& point) {
        // Coordinates follow the position within the whole rectangle, so the picture stays still
        // as the sweep grows.
        const Vec2 uv = rect.Width > 0 && rect.Height > 0 ? (point - rect.Min()) / rect.Size() : Vec2(0);
        return UIVertex{Vec3(point, 0), color, uv};
    };
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back(vertexAt(sweep.center));
    for (const auto& [progress, point] : outline)
        vertices.push_back(vertexAt(point));
    // Each triangle joins the centre to two neighbouring outline points. A full turn has 6 points
    // (start, four corners, end), giving 5 triangles.
    for (std::uint32_t i = 1; i + 1 < outline.size() + 1; ++i) {
        indices.insert(indices.end(), {first, first + i, first + i + 1});
    }
}

}  // namespace engine
