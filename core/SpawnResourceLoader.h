#pragma once
// How spawn recipes reach the configuration resources they name: enemy and boss configurations
// by path ("Enemies/Simple Enemy", "Enemies/Bosses/Ghoul") and the granted power-up's template
// ("Powerups/Grenade/Usable Grenade"). The asset database answers it in the game; tests use a fake.
//
// Asynchronous loads complete later on the main thread, each exactly once; an empty answer means
// the resource does not exist.

#include <functional>
#include <memory>
#include <string>

namespace QuarnSoftware::Dunmarch::AI {
class EnemyScriptableObject;
}

namespace QuarnSoftware::Dunmarch::Model {

// Opaque to core: what the power-up loader hands back (the template of the power-up object).
class PowerupTemplate;

class SpawnResourceLoader {
public:
    using EnemyPtr = std::shared_ptr<const AI::EnemyScriptableObject>;
    using PowerupPtr = std::shared_ptr<const PowerupTemplate>;

    virtual ~SpawnResourceLoader() = default;

    virtual EnemyPtr LoadEnemy(const std::string& path) = 0;
    virtual void LoadEnemyAsync(const std::string& path, std::function<void(EnemyPtr)> done) = 0;
    virtual void LoadPowerupAsync(const std::string& path, std::function<void(PowerupPtr)> done) = 0;
};

}  // namespace QuarnSoftware::Dunmarch::Model
