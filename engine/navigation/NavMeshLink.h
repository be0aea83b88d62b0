#pragma once
// An off-mesh link: a connection agents may cross between two points of the mesh that the
// surface itself does not join (a jump, a gap, a ledge). Links are built into the mesh of their
// agent type, whatever their state at build time; afterwards a link is open exactly while it is
// Activated and the component is enabled on an active object. Opening and closing takes effect at
// the next navigation update without a rebuild. Moving a link needs a rebuild.

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace engine {

class NavMeshLink : public Component {
    DUNMARCH_COMPONENT(NavMeshLink)

public:
    // End points in the object's local space. Each must lie within about twice the agent radius
    // of the mesh (horizontally) to connect.
    Vec3 StartPoint{0, 0, -2.5f};
    Vec3 EndPoint{0, 0, 2.5f};
    // Metres across; 0 makes a single-point link, wider links are several parallel connections.
    float Width = 0;
    // Crossable from the end to the start too.
    bool Bidirectional = true;
    int Area = 0;
    int AgentTypeId = 0;
    bool Activated = true;

    // Open for pathfinding now (Activated, enabled and active in the hierarchy).
    bool IsOpen() const { return Activated && IsActiveAndEnabled(); }
    Vec3 WorldStart() const;
    Vec3 WorldEnd() const;
};

}  // namespace engine
