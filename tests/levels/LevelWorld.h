#pragma once
// A headless world with physics, navigation, animation and audio (the game's systems that scene
// components look for) that has loaded one scene of the shipped assets.
// The scene's NavigationSettings component registers its agent types when created, so the meshes
// built at activation cover every type the level declares. The log is captured from
// before the load.

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/base/Log.h"
#include "engine/core/World.h"
#include "engine/navigation/NavMeshTypes.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/storage/Preferences.h"
#include "tests/support/TempDirectory.h"

namespace levels_test {

std::filesystem::path AssetRoot();
// The scene file as JSON; a null value when it is missing or does not parse.
nlohmann::json ReadSceneDocument(const std::string& scene);
// The agent types that the scene's NavigationSettings component declares, in order.
std::vector<engine::NavAgentType> SceneAgentTypes(const nlohmann::json& scene);

// The game state the level's player reads keeps its preferences in a store of the test's own.
struct LevelPreferences {
    LevelPreferences();
    ~LevelPreferences();
    engine::testing::TempDirectory directory;
    engine::Preferences store;
};

class LevelWorld {
public:
    explicit LevelWorld(const std::string& scene);

    void Step(int frames = 1);
    // Opens or closes every jump link and lets the navigation system apply it.
    void SetLinksOpen(bool open);
    // Errors and warnings logged since the world was made.
    std::vector<engine::LogEntry> Problems() const;

    engine::LogCapture log;
    LevelPreferences preferences;
    // Before the systems: the audio system loads its mixer record when made.
    bool registered;
    engine::World world;
    engine::PhysicsWorld& physics;
    engine::NavigationSystem& nav;
    engine::AnimationSystem& animation;
    engine::AudioSystem& audio;
    std::vector<engine::NavAgentType> agentTypes;
    // The scene became the active scene.
    bool loaded = false;
};

// Straight-line length along a path's corners.
float PathLength(const engine::NavMeshPath& path);
float HorizontalDistance(const engine::Vec3& a, const engine::Vec3& b);

}  // namespace levels_test
