/*
 * Registers the engine's per-frame systems on a world, with input first and the user interface
 * last. The order of the AddSystem calls is the order the frame runs them, so moving one changes
 * which systems see this frame's results.
 */
#include "EngineSetup.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/base/Log.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Application.h"
#include "engine/ui/UiSystem.h"

namespace dunmarch_app {
namespace {
constexpr std::string_view kPhysicsSettingsPath = "settings/Physics";
}  // namespace

std::shared_ptr<engine::ScriptedInputSource> InstallEngineSystems(engine::World& world) {
    // The same object goes to the input system and back to the caller, so axis values set through
    // the returned pointer are what the game polls.
    auto input = std::make_shared<engine::ScriptedInputSource>();
    world.AddSystem<engine::InputSystem>(world, input);
    auto& physics = world.AddSystem<engine::PhysicsWorld>(world);
    // A missing document is not fatal: setup goes on after a warning.
    if (auto settings = world.Assets().LoadDocument(kPhysicsSettingsPath))
        engine::ApplyPhysicsSettings(physics, *settings);
    else
        engine::Log::Warning("No physics settings at " + std::string(kPhysicsSettingsPath) +
                             "; every layer meets every layer");
    world.AddSystem<engine::NavigationSystem>(world);
    world.AddSystem<engine::AnimationSystem>(world);
    world.AddSystem<engine::AudioSystem>(world);
    world.AddSystem<engine::UiSystem>(world);  // with the screen and the focus system
    engine::Application::Of(world);
    return input;
}

}  // namespace dunmarch_app
