#pragma once
// A resource loader that answers asynchronous loads only when told to, in any order. The enemy
// and power-up records are stand-ins defined here: core only ever holds them by pointer.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/SpawnResourceLoader.h"

namespace QuarnSoftware::Dunmarch::AI {
class EnemyScriptableObject {
public:
    std::string Name;
};
}  // namespace QuarnSoftware::Dunmarch::AI

namespace QuarnSoftware::Dunmarch::Model {
class PowerupTemplate {
public:
    std::string Name;
};
}  // namespace QuarnSoftware::Dunmarch::Model

namespace QuarnSoftware::Dunmarch::Testing {

class FakeSpawnResourceLoader : public Model::SpawnResourceLoader {
public:
    // Paths that exist, with the name of what they hold.
    std::map<std::string, std::string> existing;
    std::vector<std::string> requested;

    EnemyPtr LoadEnemy(const std::string& path) override {
        requested.push_back(path);
        return Enemy(path);
    }
    void LoadEnemyAsync(const std::string& path, std::function<void(EnemyPtr)> done) override {
        requested.push_back(path);
        m_Pending.push_back([this, path, done] { done(Enemy(path)); });
    }
    void LoadPowerupAsync(const std::string& path, std::function<void(PowerupPtr)> done) override {
        requested.push_back(path);
        m_Pending.push_back([this, path, done] {
            auto it = existing.find(path);
            done(it == existing.end()
                     ? nullptr
                     : std::make_shared<Model::PowerupTemplate>(Model::PowerupTemplate{it->second}));
        });
    }

    std::size_t PendingCount() const { return m_Pending.size(); }
    // Completes the i-th pending load (in request order among those still pending).
    void Complete(std::size_t i) {
        auto run = m_Pending.at(i);
        m_Pending.erase(m_Pending.begin() + static_cast<long>(i));
        run();
    }
    void CompleteAll() {
        while (!m_Pending.empty())
            Complete(0);
    }

private:
    EnemyPtr Enemy(const std::string& path) const {
        auto it = existing.find(path);
        return it == existing.end()
                   ? nullptr
                   : std::make_shared<AI::EnemyScriptableObject>(AI::EnemyScriptableObject{it->second});
    }
    std::vector<std::function<void()>> m_Pending;
};

}  // namespace QuarnSoftware::Dunmarch::Testing
