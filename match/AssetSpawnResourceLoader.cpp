/*
 * Turns a recipe's path into a record path and fetches enemies, bosses and power-ups from the
 * asset database, at once or through a callback. Both enemy loads go through RecordPath; a
 * power-up is loaded by its path unchanged and wrapped with that path before it is handed over.
 */
#include "match/AssetSpawnResourceLoader.h"

#include <string_view>

#include "enemies/EnemyScriptableObject.h"

namespace QuarnSoftware::Dunmarch::Model {

namespace {
// Recipes name bosses under the enemies ("Enemies/Bosses/Ghoul"); their records live in "Bosses/".
constexpr std::string_view kRecipeBossPrefix = "Enemies/Bosses/";
constexpr std::string_view kBossRecordPrefix = "Bosses/";
}  // namespace

std::string AssetSpawnResourceLoader::RecordPath(const std::string& path) {
    if (!path.starts_with(kRecipeBossPrefix))
        return path;
    // The prefix is cut by its length of 15 characters, so whatever follows it is kept, further
    // folders included.
    return std::string(kBossRecordPrefix) + path.substr(kRecipeBossPrefix.size());
}

SpawnResourceLoader::EnemyPtr AssetSpawnResourceLoader::LoadEnemy(const std::string& path) {
    return m_Assets.Load<AI::EnemyScriptableObject>(RecordPath(path));
}

void AssetSpawnResourceLoader::LoadEnemyAsync(const std::string& path, std::function<void(EnemyPtr)> done) {
    m_Assets.LoadAsync<AI::EnemyScriptableObject>(RecordPath(path), std::move(done));
}

void AssetSpawnResourceLoader::LoadPowerupAsync(const std::string& path,
                                                std::function<void(PowerupPtr)> done) {
    // The callback holds its own copy of the path and of done, and not this, because the loader
    // may be gone when it runs.
    m_Assets.LoadDocumentAsync(
        path, [path, done = std::move(done)](std::shared_ptr<const nlohmann::json> document) {
            // A null document still reaches done, as a null power-up, so the caller hears of every
            // completed load.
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
