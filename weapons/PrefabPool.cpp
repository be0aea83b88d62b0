/*
 * Turns a template path into a named object pool, and reads a template's root name from its JSON
 * document for use as the default pool name.
 */
#include "weapons/PrefabPool.h"

#include <algorithm>

#include "engine/core/ObjectPool.h"
#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::Guns {

std::string TemplateRootName(const engine::Template& source) {
    if (!source.document)
        return {};
    const nlohmann::json& document = *source.document;
    // On JSON that is not an object, find returns end(), so an unexpected document gives an empty
    // name instead of an exception.
    const auto objects = document.find("objects");
    if (objects == document.end() || !objects->is_array() || objects->empty())
        return {};
    const nlohmann::json& root = objects->front();
    const auto name = root.find("name");
    return name != root.end() && name->is_string() ? name->get<std::string>() : std::string();
}

engine::ObjectPool* GetOrCreatePrefabPool(engine::World& world, const std::string& templatePath, int size,
                                          const std::string& poolName) {
    if (templatePath.empty())
        return nullptr;
    engine::Template source = world.Assets().LoadTemplate(templatePath);
    if (!source)
        return nullptr;
    const std::string name = poolName.empty() ? TemplateRootName(source) : poolName;
    engine::PoolSettings settings;
    // Negative sizes become 0; a truncated fire rate of 0 passes through unchanged.
    settings.size = std::max(size, 0);
    return &engine::ObjectPool::GetOrCreate(world, name, source, settings);
}

}  // namespace QuarnSoftware::Dunmarch::Guns
