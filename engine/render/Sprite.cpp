/*
 * Describes the sprite record's fields, built once on the first call. It uses Make rather than
 * MakeDerived, as Sprite has no base class.
 */
#include "engine/render/Sprite.h"

namespace engine {

const TypeInfo& Sprite::StaticType() {
    static const TypeInfo type = TypeInfo::Make<Sprite>("Sprite", [](auto& t) {
        t.Field("Name", &Sprite::Name);
        t.Field("Texture", &Sprite::Texture);
        t.Field("Width", &Sprite::Width);
        t.Field("Height", &Sprite::Height);
        t.Field("PixelsPerUnit", &Sprite::PixelsPerUnit);
        t.Field("Border", &Sprite::Border);
    });
    return type;
}

}  // namespace engine
