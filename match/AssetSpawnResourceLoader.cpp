#include "match/AssetSpawnResourceLoader.h"

#include "enemies/EnemyScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Model {

SpawnResourceLoader::EnemyPtr AssetSpawnResourceLoader::LoadEnemy(const std::string& path) {
    return m_Assets.Load<AI::EnemyScriptableObject>(path);
}

void AssetSpawnResourceLoader::LoadEnemyAsync(const std::string& path, std::function<void(EnemyPtr)> done) {
    m_Assets.LoadAsync<AI::EnemyScriptableObject>(path, std::move(done));
}

void AssetSpawnResourceLoader::LoadPowerupAsync(const std::string& path,
                                                std::function<void(PowerupPtr)> done) {
    m_Assets.LoadDocumentAsync(
        path, [path, done = std::move(done)](std::shared_ptr<const nlohmann::json> document) {
            if (!document) {
                done(nullptr);
                return;
            }
            auto powerup = std::make_shared<PowerupTemplate>();
            powerup->Path = path;
            powerup->Template = engine::Template{path, std::move(document)};
            done(std::move(powerup));
        });
}

}  // namespace QuarnSoftware::Dunmarch::Model
