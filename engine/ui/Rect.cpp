/*
 * Describes the four margins by name to the type system, in one TypeInfo built on the first call
 * and shared afterwards.
 */
#include "engine/ui/Rect.h"

namespace engine {

const TypeInfo& RectOffset::StaticType() {
    static const TypeInfo type = TypeInfo::Make<RectOffset>("RectOffset", [](auto& t) {
        t.Field("Left", &RectOffset::Left);
        t.Field("Right", &RectOffset::Right);
        t.Field("Top", &RectOffset::Top);
        t.Field("Bottom", &RectOffset::Bottom);
    });
    return type;
}

}  // namespace engine
