/*
 * Describes the projector's fields to the type system, built once on the first call. The private
 * material slot is listed beside the public projection settings, which works because the lambda
 * sits inside a member function.
 */
#include "engine/render/Projector.h"

namespace engine {

const TypeInfo& Projector::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<Projector, Component>("Projector", [](auto& t) {
        t.Field("Material", &Projector::m_Material);
        t.Field("FieldOfView", &Projector::FieldOfView);
        t.Field("AspectRatio", &Projector::AspectRatio);
        t.Field("Orthographic", &Projector::Orthographic);
        t.Field("OrthographicSize", &Projector::OrthographicSize);
        t.Field("NearClipPlane", &Projector::NearClipPlane);
        t.Field("FarClipPlane", &Projector::FarClipPlane);
        t.Field("IgnoreLayers", &Projector::IgnoreLayers);
    });
    return type;
}

}  // namespace engine
