/*
 * Flattens the active scene's sources and links into arrays for a mesh build. Gather visits both
 * kinds of component: AddSource appends world-space triangles with one area each, plus a carve
 * volume for a box that is not walkable, and AddLink records world-space end points. Corners and
 * areas must stay in step, three to one, because the triangle count is taken from areas.
 */
#include "engine/navigation/NavMeshInput.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshTypes.h"

namespace engine {
namespace {

int ValidArea(int area, const std::string& owner) {
    if (area >= 0 && area < kNavAreaCount)
        return area;
    Log::Warning(owner + ": area " + std::to_string(area) + " is outside 0.." +
                 std::to_string(kNavAreaCount - 1) + "; using the walkable area");
    return kNavAreaWalkable;
}

void AddSource(NavMeshInput& input, const NavMeshSource& source) {
    // Marks where this source's triangles begin, so only they get its area: a box adds 36 corners
    // and thus 12 areas. A refused source has appended nothing, so returning early keeps the
    // arrays in step.
    const std::size_t before = input.corners.size();
    if (!source.AppendTriangles(input.corners))
        return;
    const int area = ValidArea(source.Area, "NavMeshSource on \"" + source.Name() + "\"");
    input.areas.insert(input.areas.end(), (input.corners.size() - before) / 3, area);
    ++input.sourceCount;
    if (area != kNavAreaNotWalkable || source.Shape != NavMeshSourceShape::Box)
        return;
    NavMeshInput::Carve carve;
    std::vector<Vec2> footprint;
    // Starts from a real corner height; starting from 0 would stretch the range of a box that lies
    // wholly above or below it.
    carve.minY = carve.maxY = input.corners[before].y;
    for (const Vec3& corner : source.BoxCorners()) {
        footprint.emplace_back(corner.x, corner.z);
        carve.minY = std::min(carve.minY, corner.y);
        carve.maxY = std::max(carve.maxY, corner.y);
    }
    // Seen from above, an upright box shows four distinct points but a tilted one can show six, so
    // the outline is computed. Fewer than three points means the box covers no ground area and is
    // not carved.
    carve.footprint = ConvexHull(std::move(footprint));
    if (carve.footprint.size() >= 3)
        input.carves.push_back(std::move(carve));
}

void AddLink(NavMeshInput& input, NavMeshLink& link) {
    NavMeshInput::Link entry;
    entry.start = link.WorldStart();
    entry.end = link.WorldEnd();
    entry.width = std::max(0.0f, link.Width);
    entry.bidirectional = link.Bidirectional;
    entry.name = link.Name();
    entry.area = ValidArea(link.Area, "NavMeshLink on \"" + entry.name + "\"");
    entry.agentTypeId = link.AgentTypeId;
    entry.component = Handle<NavMeshLink>(link);
    input.links.push_back(std::move(entry));
}

// Twice the signed area of triangle o, a, b: positive for a counter-clockwise turn, zero when the
// points are in line.
float Cross(const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

}  // namespace

NavMeshInput NavMeshInput::Gather(World& world) {
    NavMeshInput input;
    const Scene* active = &world.Scenes().ActiveScene();
    for (const NavMeshSource* source : world.FindObjectsOfType<NavMeshSource>()) {
        if (source->Enabled() && source->GetGameObject().GetScene() == active)
            AddSource(input, *source);
    }
    for (NavMeshLink* link : world.FindObjectsOfType<NavMeshLink>(true)) {
        if (link->GetGameObject().GetScene() == active)
            AddLink(input, *link);
    }
    return input;
}

bool NavMeshInput::Bounds(Vec3& min, Vec3& max) const {
    // Links alone do not count: without triangles there is no surface to build, and min and max
    // are left untouched.
    if (corners.empty())
        return false;
    min = max = corners.front();
    auto grow = [&](const Vec3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    };
    for (const Vec3& corner : corners)
        grow(corner);
    for (const Link& link : links) {
        grow(link.start);
        grow(link.end);
    }
    return true;
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(),
              [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Sorting has put equal points side by side, which std::unique needs in order to find them.
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3)
        return points;
    // Andrew's monotone chain: lower hull, then upper hull.
    std::vector<Vec2> hull(points.size() * 2);
    std::size_t k = 0;
    for (const Vec2& p : points) {
        // Drops the last point while it makes a clockwise turn or none. For (0,0), (1,0), (2,0)
        // the cross product is 0, so the middle point goes.
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    // Walks back from the second-last point, since the last already ends the lower hull. The bound
    // lower = k + 1 keeps the pops from eating into that finished half.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i]) <= 0)
            --k;
        hull[k++] = points[i];
    }
    // The upper hull ends on the starting point again, so the repeated entry is cut off.
    hull.resize(k - 1);
    return hull;
}

}  // namespace engine
