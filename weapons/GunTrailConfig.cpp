/*
 * Describes the bullet trail settings and their colour keys as field tables, through which the
 * engine reads and writes them.
 */
#include "weapons/GunTrailConfig.h"

#include "engine/base/JsonMath.h"

namespace QuarnSoftware::Dunmarch::Guns {

const engine::TypeInfo& GunTrailConfig::ColorKey::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::Make<ColorKey>(
        "ColorKey", [](auto& t) { t.Field("time", &ColorKey::time).Field("color", &ColorKey::color); });
    return type;
}

const engine::TypeInfo& GunTrailConfig::StaticType() {
    using G = GunTrailConfig;
    // Data is tied to these strings, not to the member names; "Color" here and "color" in ColorKey
    // are different keys.
    static const engine::TypeInfo type = engine::TypeInfo::Make<G>("GunTrailConfig", [](auto& t) {
        t.Field("WidthCurve", &G::WidthCurve)
            .Field("Duration", &G::Duration)
            .Field("MinVertexDistance", &G::MinVertexDistance)
            .Field("Color", &G::Color);
    });
    return type;
}

}  // namespace QuarnSoftware::Dunmarch::Guns
