#pragma once
// Shader settings of a renderer: colour, float and int properties by name, shader keywords and the
// render queue. A material is a configuration record ({"type": "Material", "Shader": "Standard",
// "Colors": {"_Color": [1, 1, 1, 1]}, ...}); renderers share loaded ones and give each renderer its
// own copy on first GetMaterial() (see Renderer.h).
//
// Ints are stored as floats (as the shaders read them) and read back rounded. HasProperty answers
// true for what the shader declares and for anything set on this material. Reading a property
// neither has logs a warning and answers 0 (transparent black for a colour).

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/FieldTable.h"
#include "engine/render/Color.h"

namespace engine {

struct ShaderInfo;

class Material {
public:
    static const TypeInfo& StaticType();
    static constexpr const char* kColorProperty = "_Color";
    // Render queue value meaning "the shader's own".
    static constexpr int kShaderQueue = -1;
    static constexpr int kMaxQueue = 5000;

    Material() = default;
    explicit Material(std::string shader, std::string name = {});

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    const std::string& ShaderName() const { return m_Shader; }
    void SetShader(std::string shader) { m_Shader = std::move(shader); }

    bool HasProperty(std::string_view name) const;

    Color GetColor(std::string_view name) const;
    void SetColor(std::string_view name, const Color& color);
    // The "_Color" property.
    Color MainColor() const { return GetColor(kColorProperty); }
    void SetMainColor(const Color& color) { SetColor(kColorProperty, color); }

    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInt(std::string_view name) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::vector<std::string>& EnabledKeywords() const { return m_Keywords; }

    // The queue in effect: the shader's own while the stored value is kShaderQueue.
    int RenderQueue() const;
    int StoredRenderQueue() const { return m_RenderQueue; }
    // -1 restores the shader's own; other values outside 0..5000 are clamped with a warning.
    void SetRenderQueue(int queue);

private:
    const ShaderInfo* Shader() const;

    std::string m_Name;
    std::string m_Shader = "Standard";
    std::map<std::string, Color, std::less<>> m_Colors;
    std::map<std::string, float, std::less<>> m_Floats;
    std::vector<std::string> m_Keywords;
    int m_RenderQueue = kShaderQueue;
};

}  // namespace engine
