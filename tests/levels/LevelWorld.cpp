/*
 * Builds a world around one scene of the asset tree and steps it in fixed frames until that scene
 * is active. The same scene file is also read directly as JSON, so a test can compare the running
 * world with what the file declares. A load that fails leaves loaded false, so a test has to check
 * that flag before it relies on the scene's objects.
 */
#include "LevelWorld.h"
#include "core/PlatformServices.h"

#include <cmath>
#include <fstream>

#include "SpawnerStandIns.h"
#include "engine/navigation/NavMeshLink.h"

namespace levels_test {
namespace {

// World time per frame in seconds: fifty steps make one second.
constexpr float kFrame = 0.02f;
// A load is read in the frame after the request and activated at the end of that frame.
constexpr int kMaxLoadFrames = 5;

engine::WorldConfig ConfigForAssets() {
    engine::WorldConfig config;
    config.assetRoot = AssetRoot();
    return config;
}

}  // namespace

std::filesystem::path AssetRoot() {
    return std::filesystem::path(DUNMARCH_SOURCE_DIR) / "assets";
}

nlohmann::json ReadSceneDocument(const std::string& scene) {
    std::ifstream in(AssetRoot() / "scenes" / (scene + ".json"));
    if (!in)
        return nullptr;
    // With exceptions turned off, bad syntax comes back as a discarded value; the return below
    // turns it into null, so callers meet one form of failure.
    nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    return document.is_discarded() ? nlohmann::json(nullptr) : document;
}

std::vector<engine::NavAgentType> SceneAgentTypes(const nlohmann::json& scene) {
    std::vector<engine::NavAgentType> types;
    // Accepts the null document of a failed read and gives an empty list for it.
    if (!scene.is_object() || !scene.contains("objects"))
        return types;
    for (const auto& object : scene["objects"]) {
        for (const auto& component : object.value("components", nlohmann::json::array())) {
            if (component.value("type", "") != "NavigationSettings")
                continue;
            for (const auto& entry : component.value("AgentTypes", nlohmann::json::array())) {
                engine::NavAgentType type;
                engine::ReadContext context("agent types");
                engine::NavAgentType::StaticType().Read(&type, entry, context);
                types.push_back(type);
            }
        }
    }
    return types;
}

LevelPreferences::LevelPreferences() : store(directory.Path() / "preferences.json") {
    QuarnSoftware::Dunmarch::Utility::PlatformServices::SetPreferences(&store);
}

// The destructor body runs before the members go, so the services let go of the store while it
// still exists.
LevelPreferences::~LevelPreferences() {
    QuarnSoftware::Dunmarch::Utility::PlatformServices::Reset();
}

// Members initialise in declaration order, whatever the order written here. The comma expression
// runs the type registration before the world and its systems are made, and the world is destroyed
// before the preferences and the log.
LevelWorld::LevelWorld(const std::string& scene)
    : registered((RegisterLevelSceneTypes(), true)),
      world(ConfigForAssets()),
      physics(world.AddSystem<engine::PhysicsWorld>(world)),
      nav(world.AddSystem<engine::NavigationSystem>(world)),
      animation(world.AddSystem<engine::AnimationSystem>(world)),
      audio(world.AddSystem<engine::AudioSystem>(world)) {
    // The scene registers these itself (NavigationSettings); the checks read them from the file.
    agentTypes = SceneAgentTypes(ReadSceneDocument(scene));
    if (!world.Scenes().LoadRegistry())
        return;
    world.Scenes().LoadScene(scene);
    // Stops on the first frame in which the scene is active, so a scene that soon loads another is
    // caught before it hands over.
    for (int frame = 0; frame < kMaxLoadFrames && !loaded; ++frame) {
        world.Step(kFrame);
        loaded = world.Scenes().ActiveScene().Name() == scene;
    }
}

void LevelWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i)
        world.Step(kFrame);
}

void LevelWorld::SetLinksOpen(bool open) {
    for (engine::NavMeshLink* link : world.FindObjectsOfType<engine::NavMeshLink>(true))
        link->Activated = open, link->SetEnabled(open);
    Step();
}

std::vector<engine::LogEntry> LevelWorld::Problems() const {
    std::vector<engine::LogEntry> problems;
    for (const engine::LogEntry& entry : log.Entries()) {
        // Warnings count as problems too; a test that cares only about errors has to filter by
        // level.
        if (entry.level != engine::LogLevel::Info)
            problems.push_back(entry);
    }
    return problems;
}

// A path with no corner or just one has length 0. Corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 =
// 7.
float PathLength(const engine::NavMeshPath& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        length += glm::distance(path.corners[i - 1], path.corners[i]);
    return length;
}

// Ignores height: from (0,5,0) to (3,0,4) is 5.
float HorizontalDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace levels_test
