/*
 * Describes the component to the type system once, on the first call, exposing its antialiasing
 * mode by name.
 */
#include "engine/render/PostProcessLayer.h"

namespace engine {

const TypeInfo& PostProcessLayer::StaticType() {
    static const TypeInfo type = TypeInfo::MakeDerived<PostProcessLayer, Component>(
        "PostProcessLayer", [](auto& t) { t.Field("Antialiasing", &PostProcessLayer::Antialiasing); });
    return type;
}

}  // namespace engine
