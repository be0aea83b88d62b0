#pragma once

#include <memory>

namespace engine {
class ScriptedInputSource;
class World;
}  // namespace engine

namespace dunmarch_app {

// Adds the services that take part in every frame, in the order the frame runs them, and applies the
// project's physics settings (assets/settings/Physics.json). Headless runs
// read input from a scripted source (the bot drives it); the returned pointer is that source.
std::shared_ptr<engine::ScriptedInputSource> InstallEngineSystems(engine::World& world);

}  // namespace dunmarch_app
