#pragma once
// The spawn recipes' resource loader in the game: enemy and boss configurations are records of the
// asset database ("Enemies/Fast Enemy"; a boss the recipe names "Enemies/Bosses/Ghoul" is the record
// "Bosses/Ghoul"), a granted power-up is a template ("Powerups/Grenade/Usable Grenade").

#include <string>

#include "core/SpawnResourceLoader.h"
#include "engine/core/AssetDatabase.h"

namespace QuarnSoftware::Dunmarch::Model {

// The granted power-up as a recipe holds it: its template and the path it came from.
class PowerupTemplate {
public:
    std::string Path;
    engine::Template Template;
};

// Holds the database by reference; asynchronous loads complete in a later frame's service pump,
// and the loader itself may be gone by then.
class AssetSpawnResourceLoader final : public SpawnResourceLoader {
public:
    explicit AssetSpawnResourceLoader(engine::AssetDatabase& assets) : m_Assets(assets) {}

    EnemyPtr LoadEnemy(const std::string& path) override;
    void LoadEnemyAsync(const std::string& path, std::function<void(EnemyPtr)> done) override;
    void LoadPowerupAsync(const std::string& path, std::function<void(PowerupPtr)> done) override;

    // Where the record of a recipe's path lives: "Enemies/Bosses/<Name>" is "Bosses/<Name>", every
    // other path is itself.
    static std::string RecordPath(const std::string& path);

private:
    engine::AssetDatabase& m_Assets;
};

}  // namespace QuarnSoftware::Dunmarch::Model
