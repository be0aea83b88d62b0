/*
 * Holds a fixed table of shader descriptions and looks one up by name. The table is built on the
 * first lookup and then kept unchanged, so the pointers handed out stay valid while the program
 * runs.
 */
#include "engine/render/ShaderLibrary.h"

#include <vector>

namespace engine {

namespace {

std::vector<ShaderInfo> BuiltInShaders() {
    // The values are positional and must follow the field order of ShaderInfo: name, colors,
    // floats, queue.
    ShaderInfo standard{"Standard",
                        {{"_Color", colors::kWhite}, {"_EmissionColor", colors::kBlack}},
                        {{"_Mode", 0},
                         {"_Cutoff", 0.5f},
                         {"_Glossiness", 0.5f},
                         {"_Metallic", 0},
                         {"_SrcBlend", 1},
                         {"_DstBlend", 0},
                         {"_ZWrite", 1}},
                        ShaderLibrary::kGeometryQueue};
    ShaderInfo unlitColor{"Unlit/Color", {{"_Color", colors::kWhite}}, {}, ShaderLibrary::kGeometryQueue};
    ShaderInfo unlitTexture{"Unlit/Texture", {}, {}, ShaderLibrary::kGeometryQueue};
    ShaderInfo sprites{"Sprites/Default", {{"_Color", colors::kWhite}}, {}, ShaderLibrary::kTransparentQueue};
    ShaderInfo ui{"UI/Default", {{"_Color", colors::kWhite}}, {}, ShaderLibrary::kTransparentQueue};
    // "_Mode" defaults to 2 here but to 0 in "Standard", so the default depends on the shader.
    ShaderInfo particles{"Particles/Standard Unlit",
                         {{"_Color", colors::kWhite}},
                         {{"_Mode", 2}},
                         ShaderLibrary::kTransparentQueue};
    ShaderInfo projector{"Projector/Multiply", {}, {}, ShaderLibrary::kTransparentQueue};
    return {standard, unlitColor, unlitTexture, sprites, ui, particles, projector};
}

}  // namespace

const ShaderInfo* ShaderLibrary::Find(std::string_view name) {
    static const std::vector<ShaderInfo> shaders = BuiltInShaders();
    for (const ShaderInfo& shader : shaders) {
        // The match is exact and case-sensitive: "standard" finds nothing.
        if (shader.Name == name)
            return &shader;
    }
    return nullptr;
}

}  // namespace engine
