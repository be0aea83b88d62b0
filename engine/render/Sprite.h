#pragma once
// A picture for images and sprite renderers: a configuration record naming its texture file and
// pixel size, loaded by path ("Currency/Gold1") like other records.

#include <string>

#include "engine/base/FieldTable.h"
#include "engine/base/JsonMath.h"
#include "engine/core/MathUtil.h"

namespace engine {

class Sprite {
public:
    static const TypeInfo& StaticType();

    // The sprite's own name (providers look icons up by it).
    std::string Name;
    // Image file under the asset root, drawn by the window front end.
    std::string Texture;
    // Pixels.
    int Width = 0;
    int Height = 0;
    float PixelsPerUnit = 100;
    // Left, bottom, right, top pixels kept unscaled by sliced images.
    Vec4 Border{0};

    // Width / height, 1 for a sprite without a size.
    float Aspect() const { return Width > 0 && Height > 0 ? float(Width) / float(Height) : 1.0f; }
};

}  // namespace engine
