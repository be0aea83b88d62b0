/*
 * Holds named shader settings as overrides on top of a shader's declared values. A read looks in
 * the material's own maps first, then in the shader found by name in ShaderLibrary, and warns if
 * both lack the property. Writes touch the material alone, so the shader's declared values stay as
 * they are for other materials. The render queue follows the same pattern, with kShaderQueue
 * marking that no override is set.
 */
#include "engine/render/Material.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/ShaderLibrary.h"

namespace engine {

const TypeInfo& Material::StaticType() {
    static const TypeInfo type = TypeInfo::Make<Material>("Material", [](auto& t) {
        t.Field("Name", &Material::m_Name);
        t.Field("Shader", &Material::m_Shader);
        t.Field("Colors", &Material::m_Colors);
        t.Field("Floats", &Material::m_Floats);
        t.Field("Keywords", &Material::m_Keywords);
        t.Field("RenderQueue", &Material::m_RenderQueue);
    });
    return type;
}

Material::Material(std::string shader, std::string name)
    : m_Name(std::move(name)), m_Shader(std::move(shader)) {}

const ShaderInfo* Material::Shader() const {
    // Looked up by name on each call, so SetShader takes effect at the next read. Callers must
    // handle null, the answer they treat as no shader.
    return ShaderLibrary::Find(m_Shader);
}

bool Material::HasProperty(std::string_view name) const {
    if (m_Colors.contains(name) || m_Floats.contains(name))
        return true;
    const ShaderInfo* shader = Shader();
    return shader && (shader->Colors.contains(name) || shader->Floats.contains(name));
}

Color Material::GetColor(std::string_view name) const {
    if (auto it = m_Colors.find(name); it != m_Colors.end())
        return it->second;
    if (const ShaderInfo* shader = Shader()) {
        if (auto it = shader->Colors.find(name); it != shader->Colors.end())
            return it->second;
    }
    Log::Warning("Material '" + m_Name + "' has no colour property '" + std::string(name) + "'");
    return colors::kClear;
}

void Material::SetColor(std::string_view name, const Color& color) {
    // The maps compare with std::less<>, so a string_view is searched without building a
    // std::string; one is built just when a new key is inserted.
    if (auto it = m_Colors.find(name); it != m_Colors.end()) {
        it->second = color;
    } else {
        m_Colors.emplace(std::string(name), color);
    }
}

float Material::GetFloat(std::string_view name) const {
    if (auto it = m_Floats.find(name); it != m_Floats.end())
        return it->second;
    if (const ShaderInfo* shader = Shader()) {
        if (auto it = shader->Floats.find(name); it != shader->Floats.end())
            return it->second;
    }
    Log::Warning("Material '" + m_Name + "' has no float property '" + std::string(name) + "'");
    return 0;
}

void Material::SetFloat(std::string_view name, float value) {
    if (auto it = m_Floats.find(name); it != m_Floats.end()) {
        it->second = value;
    } else {
        m_Floats.emplace(std::string(name), value);
    }
}

int Material::GetInt(std::string_view name) const {
    // Rounds to the nearest integer, because a bare cast would cut 2.9999 down to 2 instead of
    // giving 3.
    return static_cast<int>(std::lround(GetFloat(name)));
}

void Material::EnableKeyword(std::string_view keyword) {
    // Enabling a keyword twice adds one entry, and the list keeps the order of enabling.
    if (!IsKeywordEnabled(keyword))
        m_Keywords.emplace_back(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    // Removes all equal entries, and does nothing when the keyword is not there.
    std::erase(m_Keywords, keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
    return std::find(m_Keywords.begin(), m_Keywords.end(), keyword) != m_Keywords.end();
}

int Material::RenderQueue() const {
    if (m_RenderQueue != kShaderQueue)
        return m_RenderQueue;
    const ShaderInfo* shader = Shader();
    // Without a shader the material still sorts somewhere: it falls back to the geometry queue.
    return shader ? shader->RenderQueue : ShaderLibrary::kGeometryQueue;
}

void Material::SetRenderQueue(int queue) {
    // kShaderQueue is let through first, since it lies below the range. So -1 is stored as it is,
    // -2 becomes 0 and 6000 becomes 5000.
    if (queue != kShaderQueue && (queue < 0 || queue > kMaxQueue)) {
        Log::Warning("Render queue " + std::to_string(queue) + " of material '" + m_Name +
                     "' is outside 0-5000; clamped");
        queue = std::clamp(queue, 0, kMaxQueue);
    }
    m_RenderQueue = queue;
}

}  // namespace engine
