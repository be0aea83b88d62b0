#pragma once
// Places a random object of its list (explodable props) on a free point of the navigation mesh
// every few minutes, more often in later rounds. The first object comes after the unadjusted wait;
// each later wait is drawn from the range that the round's enemy multiplier shortens (never below
// 20 s). The routine runs from the start to the end of the scene and only waits while the game is
// paused; a pause during a wait lengthens that wait by the paused time.

#include <array>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/NavMeshTriangulation.h"
#include "core/Pausable.h"
#include "engine/base/Random.h"
#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Routine.h"

namespace engine {
class Collider;
class GameObject;
class ObjectPool;
}  // namespace engine
namespace QuarnSoftware::Dunmarch::Model {
class DifficultyMultiplier;
}

namespace QuarnSoftware::Dunmarch {

class RoundSpawner;

class RandomObjectSpawner : public Utility::Pausable {
    DUNMARCH_COMPONENT(RandomObjectSpawner)
public:
    static constexpr int POOL_SIZE = 10;
    // Seconds; the shortest wait however far the rounds go.
    static constexpr float MIN_ADJUSTED_WAIT = 20;
    // Seconds added when the shortened range is inverted.
    static constexpr float INVERTED_RANGE_WIDTH = 10;

    engine::Handle<RoundSpawner> Spawner;
    // Template paths of the objects to place.
    std::vector<std::string> ObjectsToSpawn;
    // One pool per template, by the template's name.
    std::map<std::string, engine::Handle<engine::ObjectPool>> ObjectPools;
    // Seconds.
    float MinWaitBetweenSpawns = 60;
    float MaxWaitBetweenSpawns = 240;
    bool Spawning = false;
    Utility::NavMeshTriangulation NavMeshData;
    float LevelAdjustedMinWait = 0;
    float LevelAdjustedMaxWait = 0;
    engine::Vec3 SpawnLocation{0};
    std::shared_ptr<Model::DifficultyMultiplier> Multiplier;
    // Whole seconds.
    int WaitTime = 0;
    engine::Handle<engine::GameObject> ExplodingObject;
    int DefaultMask = 0;
    engine::Handle<engine::ObjectPool> ActivePool;
    std::array<engine::Collider*, 1> Hits{};

    // The round-shortened wait range made usable: (min, max) seconds, min at least 20, and max
    // min + 10 when it fell below min.
    static std::pair<float, float> ClampWaitRange(float minWait, float maxWait);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine PlaceObjects();
    // A whole number of seconds in [int(min), int(max)); equal bounds give that value.
    int DrawWait(float minWait, float maxWait);
    void AdjustWaitToRound();
    void PlaceOne();
    static float RestingHeight(engine::GameObject& object);

    // Template names, parallel to ObjectsToSpawn (empty for a template that did not load).
    std::vector<std::string> m_TemplateNames;
    engine::Random m_Random;
};

}  // namespace QuarnSoftware::Dunmarch
