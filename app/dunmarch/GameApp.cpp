#include "GameApp.h"

#include <cstdlib>

#include "EngineSetup.h"
#include "TypeRegistration.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/World.h"
#include "engine/storage/DataDirectory.h"
#include "core/PlatformServices.h"
#include "engine/render/Application.h"
#include "engine/storage/Preferences.h"

namespace dunmarch_app {
namespace {

bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

int GameApp::Run() {
    if (!m_Options.headless) {
        if (!HasDisplay()) {
            engine::Log::Error("No display found (neither DISPLAY nor WAYLAND_DISPLAY is set). "
                               "Run with --headless to play without a window.");
        } else {
            engine::Log::Error("This build has no window front end yet. Run with --headless.");
        }
        return 2;
    }
    return RunHeadless();
}

void GameApp::ShareDeviceWithGameState(engine::World& world, engine::Preferences& preferences) {
    using QuarnSoftware::Dunmarch::Utility::DeviceType;
    using QuarnSoftware::Dunmarch::Utility::PlatformServices;
    engine::Application& application = engine::Application::Of(world);
    application.SetDeviceType(engine::DeviceType::Desktop);
    PlatformServices::SetPreferences(&preferences);
    PlatformServices::SetDeviceType(static_cast<DeviceType>(application.GetDeviceType()));
}

int GameApp::RunHeadless() {
    RegisterAllTypes();
    engine::Random::Shared().Seed(m_Options.seed);
    std::filesystem::path dataDirectory = engine::DataDirectory::Resolve(m_Options.dataDirectory);
    engine::Preferences preferences(dataDirectory / "preferences.json");

    engine::World world(engine::WorldConfig{m_Options.assetDirectory});
    InstallEngineSystems(world);
    ShareDeviceWithGameState(world, preferences);
    if (!world.Scenes().LoadRegistry()) {
        engine::Log::Error("No scene registry under " + m_Options.assetDirectory.string() + "/scenes");
        return 1;
    }
    world.Scenes().ActiveSceneChanged.Subscribe(
        [](engine::Scene*, engine::Scene& scene) { engine::Log::Info("Scene active: " + scene.Name()); });
    const std::string& first = world.Scenes().SceneNames().front();
    engine::Log::Info("Starting headless with scene " + first + ", data in " + dataDirectory.string());
    world.Scenes().LoadScene(first);

    engine::FixedStepper stepper;
    std::int64_t frames = stepper.Run(world, m_Options.maxFrames);
    preferences.Save();
    QuarnSoftware::Dunmarch::Utility::PlatformServices::Reset();
    engine::Log::Info("Stopped after " + std::to_string(frames) + " frames in scene " +
                      world.Scenes().ActiveScene().Name());
    return 0;
}

}  // namespace dunmarch_app
