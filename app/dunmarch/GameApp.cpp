/*
 * Chooses between a window, a headless run from the first scene and a bot match, and turns the
 * outcome into the exit code. The windowed and headless paths set up in the same order: types and
 * random seed first, then preferences and world, the input source, PlatformServices, and last the
 * scene registry. The steppers ask a callback that ends the loop by answering true, besides the
 * frame limit they are given. Preferences, world and session are locals of the run, so they must
 * outlive the loop, and PlatformServices is reset while the preferences still exist.
 */
#include "GameApp.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "EngineSetup.h"
#include "MatchRunner.h"
#include "MouseCapturePolicy.h"
#include "TypeRegistration.h"
#include "core/PlatformServices.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/core/EngineLoop.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Application.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/Preferences.h"
#include "online/AppSession.h"
#ifdef DUNMARCH_HAS_WINDOW
#include "engine/input/InputSystem.h"
#include "engine/window/GameWindow.h"
#include "engine/window/SdlInputSource.h"
#endif

namespace dunmarch_app {
namespace {

// A variable that is set but empty counts as absent: DISPLAY="" with WAYLAND_DISPLAY unset gives
// false, DISPLAY=":0" gives true. The pointer is tested first because getenv returns null for an
// unset name.
bool HasDisplay() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

}  // namespace

// Returns 2 when no window can be offered, before any engine set-up has happened; otherwise the
// code comes from the chosen run.
int GameApp::Run() {
    if (!m_Options.headless) {
        if (!HasDisplay()) {
            engine::Log::Error(
                "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set). "
                "Run with --headless to play without a window.");
            return 2;
        }
#ifdef DUNMARCH_HAS_WINDOW
        return RunWindowed();
#else
        engine::Log::Error(
            "This build has no window front end (SDL2 or OpenGL were missing). Run with --headless.");
        return 2;
#endif
    }
    return RunHeadless();
}

// Takes the joystick names as they are at this moment, so the input source must already have its
// controllers: the bot's are connected by MatchRunner's constructor, the real ones by the first
// PumpEvents.
void GameApp::ShareDeviceWithGameState(engine::World& world, engine::Preferences& preferences,
                                       const engine::InputSource& input) {
    using QuarnSoftware::Dunmarch::Utility::DeviceType;
    using QuarnSoftware::Dunmarch::Utility::PlatformServices;
    engine::Application& application = engine::Application::Of(world);
    application.SetDeviceType(engine::DeviceType::Desktop);
    PlatformServices::SetPreferences(&preferences);
    // The engine and the game each have their own DeviceType, converted here by number, so the two
    // enums must keep matching values.
    PlatformServices::SetDeviceType(static_cast<DeviceType>(application.GetDeviceType()));
    PlatformServices::SetJoystickNames(input.JoystickNames());
}

int GameApp::RunHeadless() {
    RegisterAllTypes();
    // Seeded before the world exists, so that a draw made during set-up already comes from the
    // chosen seed.
    engine::Random::Shared().Seed(m_Options.seed);
    std::filesystem::path dataDirectory = engine::DataDirectory::Resolve(m_Options.dataDirectory);
    engine::Preferences preferences(dataDirectory / "preferences.json");

    engine::WorldConfig config;
    config.assetRoot = m_Options.assetDirectory;
    engine::World world(config);
    std::shared_ptr<engine::ScriptedInputSource> input = InstallEngineSystems(world);
    // The bot's gamepad is connected before the game state first asks for the joysticks.
    std::optional<MatchRunner> match;
    // The runner keeps a reference to the world. As it is declared after the world and the input,
    // it is destroyed before both.
    if (m_Options.bot) {
        // Works on a copy: the resolved data directory and the backend address come from the
        // general options, and m_Options.match stays as it was parsed.
        MatchSettings settings = m_Options.match;
        settings.dataDirectory = dataDirectory;
        settings.backend = m_Options.backendUrl;
        match.emplace(world, *input, std::move(settings));
    }
    ShareDeviceWithGameState(world, preferences, *input);
    if (!world.Scenes().LoadRegistry()) {
        engine::Log::Error("No scene registry under " + m_Options.assetDirectory.string() + "/scenes");
        return 1;
    }
    // Subscribed before any scene is loaded, so the first activation is logged too.
    world.Scenes().ActiveSceneChanged.Subscribe(
        [](engine::Scene*, engine::Scene& scene) { engine::Log::Info("Scene active: " + scene.Name()); });
    // The code is held back so that preferences are saved and PlatformServices is reset after a
    // failed match as well.
    const int code = match ? RunBotMatch(world, *match) : RunFromFirstScene(world, dataDirectory);
    preferences.Save();
    QuarnSoftware::Dunmarch::Utility::PlatformServices::Reset();
    return code;
}

// Needs a loaded registry with at least one scene, because front() on an empty list is undefined.
// Reaching the frame limit and being stopped by the observer both count as success.
int GameApp::RunFromFirstScene(engine::World& world, const std::filesystem::path& dataDirectory) {
    const std::string& first = world.Scenes().SceneNames().front();
    engine::Log::Info("Starting headless with scene " + first + ", data in " + dataDirectory.string());
    // Inline: an embedded backend answers in the next frame, so a run does not depend on the machine.
    QuarnSoftware::Dunmarch::Social::Playfab::AppSession session(
        world, {m_Options.backendUrl, dataDirectory, services::InProcessTransport::Dispatch::Inline});
    world.Scenes().LoadScene(first);

    engine::FixedStepper stepper;
    std::int64_t frames = stepper.Run(world, m_Options.maxFrames, [&] { return ObserverStops(world); });
    engine::Log::Info("Stopped after " + std::to_string(frames) + " frames in scene " +
                      world.Scenes().ActiveScene().Name());
    return 0;
}

// An empty std::function tests false, so without an observer this never stops the run and never
// calls an empty target.
bool GameApp::ObserverStops(engine::World& world) const {
    return m_FrameObserver && m_FrameObserver(world);
}

int GameApp::RunBotMatch(engine::World& world, MatchRunner& match) {
    if (!match.Begin())
        return 2;
    // The clock starts after Begin, which leaves the login out of the wall time; steady_clock is
    // not moved by changes to the system time.
    const auto started = std::chrono::steady_clock::now();
    engine::FixedStepper stepper;
    const std::int64_t frames =
        stepper.Run(world, m_Options.maxFrames, [&match] { return match.BeforeFrame(); });
    const double wallSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Finish must come before the exit code is worked out, since its last look and its upload can
    // still set the failure flags.
    const MatchSummary summary = match.Finish(frames, wallSeconds);
    std::cout << SummaryLine(summary) << std::endl;
    // Without a summary file this is true and nothing is written.
    const bool written =
        !m_Options.match.summaryFile || WriteSummaryFile(summary, *m_Options.match.summaryFile);
    // The conditional applies to the whole "or" chain. A defeat that was uploaded and written
    // still gives 0; only failures of the run itself give 1.
    return match.Failed() || match.BackendFailed() || !written ? 1 : 0;
}

#ifdef DUNMARCH_HAS_WINDOW
int GameApp::RunWindowed() {
    // Declared first so that it goes last: the world's input closes its controllers through SDL.
    std::unique_ptr<engine::GameWindow> window = engine::GameWindow::Open("Dunmarch", 1280, 720);
    if (!window)
        return 2;
    RegisterAllTypes();
    engine::Random::Shared().Seed(m_Options.seed);
    std::filesystem::path dataDirectory = engine::DataDirectory::Resolve(m_Options.dataDirectory);
    engine::Preferences preferences(dataDirectory / "preferences.json");
    engine::WorldConfig config;
    config.assetRoot = m_Options.assetDirectory;
    engine::World world(config);
    // The scripted source returned here is not used; the SDL source set below feeds the world
    // instead.
    InstallEngineSystems(world);
    auto input = std::make_shared<engine::SdlInputSource>();
    engine::InputSystem::Of(world)->SetSource(input);
    window->PumpEvents(*input, world);  // controllers plugged in already are announced now
    ShareDeviceWithGameState(world, preferences, *input);
    if (!world.Scenes().LoadRegistry()) {
        engine::Log::Error("No scene registry under " + m_Options.assetDirectory.string() + "/scenes");
        return 1;
    }
    // The backend works on the worker pool, so that no frame waits for it.
    QuarnSoftware::Dunmarch::Social::Playfab::AppSession session(
        world, {m_Options.backendUrl, dataDirectory, services::InProcessTransport::Dispatch::ThreadPool});
    world.Scenes().LoadScene(world.Scenes().SceneNames().front());
    window->SetMouseCaptureAllowed([&world] { return MatchAllowsMouseCapture(world); });
    engine::LiveLoop loop;
    // Events are pumped first so that the coming frame sees fresh input. When the window asks to
    // close, the observer is not asked and nothing more is presented.
    const std::int64_t frames = loop.Run(world, m_Options.maxFrames, [&] {
        if (!window->PumpEvents(*input, world) || ObserverStops(world))
            return true;
        window->Present(world);
        return false;
    });
    engine::Log::Info("Window closed after " + std::to_string(frames) + " frames");
    preferences.Save();
    QuarnSoftware::Dunmarch::Utility::PlatformServices::Reset();
    return 0;
}
#endif

}  // namespace dunmarch_app
