/*
 * Builds a component's type record on first request; it registers no fields.
 */
#include "core/GameLeaver.h"

const engine::TypeInfo& GameLeaver::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<GameLeaver, engine::Component>("GameLeaver", [](auto&) {});
    return type;
}
