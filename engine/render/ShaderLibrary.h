#pragma once
// The shaders materials can name, with the properties each declares and its default render queue.
// A material answers HasProperty for what its shader declares; values it never set read as the
// shader's defaults. The names and properties follow the standard shaders of the engine the game's
// designer data was made for ("Standard" has "_Color", "_Mode", "_SrcBlend", "_DstBlend", "_ZWrite").

#include <map>
#include <string>
#include <string_view>

#include "engine/render/Color.h"

namespace engine {

struct ShaderInfo {
    std::string Name;
    std::map<std::string, Color, std::less<>> Colors;
    std::map<std::string, float, std::less<>> Floats;
    // Render queue used while a material's own queue is -1.
    int RenderQueue = 2000;
};

class ShaderLibrary {
public:
    static constexpr int kBackgroundQueue = 1000;
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    // nullptr for a name no shader has.
    static const ShaderInfo* Find(std::string_view name);
};

}  // namespace engine
