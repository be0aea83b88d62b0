/*
 * Turns a JSON document into a spawn recipe in two stages: the document is parsed into a
 * GameSpawnInfo, which then fills a new recipe object. A failure in either stage returns an empty
 * pointer before a recipe exists, so callers never get a half-filled one.
 */
#include "match/GameSpawnInfoLoader.h"

#include <string>

#include "core/BurstSpawnConfigScriptableObject.h"
#include "core/GameSpawnInfo.h"
#include "core/GameSpawnInfoScriptableObject.h"
#include "core/ResourceRef.h"
#include "engine/base/Log.h"
#include "engine/core/AssetDatabase.h"
#include "match/AssetSpawnResourceLoader.h"

namespace QuarnSoftware::Dunmarch::Model {

std::shared_ptr<GameSpawnInfoScriptableObject> GameSpawnInfoLoader::Load(engine::AssetDatabase& assets,
                                                                         std::string_view path) {
    const std::string source(path);
    std::shared_ptr<const nlohmann::json> document = assets.LoadDocument(path);
    if (!document) {
        engine::Log::Error("Spawn recipe " + source + " could not be loaded");
        return nullptr;
    }
    std::optional<GameSpawnInfo> info = GameSpawnInfo::FromJson(*document, source);
    if (!info)
        return nullptr;
    auto recipe = std::make_shared<GameSpawnInfoScriptableObject>();
    recipe->ObjectName = ResourceObjectName(path);
    // A local that is gone when Load returns; nothing may keep a reference to it.
    AssetSpawnResourceLoader loader(assets);
    recipe->SetupFromGameSpawnInfo(*info, loader);
    // Received recipes carry no bursts; designer recipes do.
    recipe->IsBurstSpawnEnabled = info->IsBurstSpawnEnabled;
    // The burst fields and area weights are written after the setup call, so the document's values
    // are the ones that stay.
    if (info->IsBurstSpawnEnabled) {
        auto bursts = std::make_shared<BurstSpawnConfigScriptableObject>();
        bursts->BurstSpawnConfigs = info->BurstSpawnConfigs;
        recipe->BurstSpawnConfig = std::move(bursts);
    }
    recipe->StaticBossSpawnAreaWeights = info->StaticBossSpawnAreaWeights;
    return recipe;
}

}  // namespace QuarnSoftware::Dunmarch::Model
