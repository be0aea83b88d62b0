#pragma once
// Spawn recipes kept as designer data: a JSON document in the form of GameSpawnInfo (the weekly
// challenge's form, with enemies named by configuration) under assets/, e.g. "Recipes/Classic".

#include <memory>
#include <string_view>

namespace engine {
class AssetDatabase;
}
namespace QuarnSoftware::Dunmarch::Model {
class GameSpawnInfoScriptableObject;
}

namespace QuarnSoftware::Dunmarch::Model {

class GameSpawnInfoLoader {
public:
    // A fresh recipe whose enemy, boss and power-up loads have started; empty, with an error log
    // naming the path and the problem, when the document is missing, does not read as a recipe or
    // holds an impossible value (a boss interval below 1, a spawn rate of 0 ...). Bursts are kept.
    static std::shared_ptr<GameSpawnInfoScriptableObject> Load(engine::AssetDatabase& assets,
                                                               std::string_view path);
};

}  // namespace QuarnSoftware::Dunmarch::Model
