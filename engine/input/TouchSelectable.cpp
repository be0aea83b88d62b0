/*
 * Builds the type record of a component without fields, once, on first use.
 */
#include "engine/input/TouchSelectable.h"

namespace engine {

const TypeInfo& TouchSelectable::StaticType() {
    static const TypeInfo type =
        TypeInfo::MakeDerived<TouchSelectable, Component>("TouchSelectable", [](auto&) {});
    return type;
}

}  // namespace engine
