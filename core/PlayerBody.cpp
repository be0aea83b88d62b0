/*
 * Describes PlayerBody to the engine as a Component type, built once on first use.
 */
#include "core/PlayerBody.h"

namespace QuarnSoftware::Dunmarch {

const engine::TypeInfo& PlayerBody::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PlayerBody, engine::Component>("PlayerBody", [](auto&) {});
    return type;
}

}  // namespace QuarnSoftware::Dunmarch
