/*
 * Registers the link's fields by name and converts its end points from local to world space.
 */
#include "engine/navigation/NavMeshLink.h"

#include "engine/base/JsonMath.h"
#include "engine/core/Transform.h"

namespace engine {

const TypeInfo& NavMeshLink::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<NavMeshLink, Component>("NavMeshLink", [](auto& t) {
        t.Field("StartPoint", &NavMeshLink::StartPoint);
        t.Field("EndPoint", &NavMeshLink::EndPoint);
        t.Field("Width", &NavMeshLink::Width);
        t.Field("Bidirectional", &NavMeshLink::Bidirectional);
        t.Field("Area", &NavMeshLink::Area);
        t.Field("AgentTypeId", &NavMeshLink::AgentTypeId);
        t.Field("Activated", &NavMeshLink::Activated);
    });
    return type;
}

// The object's scale applies as well: unrotated, with a z scale of 2, the default start lies 5
// metres from the object's origin. Width does not pass through the transform.
Vec3 NavMeshLink::WorldStart() const {
    return GetTransform().TransformPoint(StartPoint);
}

Vec3 NavMeshLink::WorldEnd() const {
    return GetTransform().TransformPoint(EndPoint);
}

}  // namespace engine
