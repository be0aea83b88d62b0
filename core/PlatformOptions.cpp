/*
 * Holds the per-device graphics settings and writes them into the running world. ApplyTo is the
 * entry point: it changes the resolution if asked, then the terrain and the post-processing layer
 * if present, and last the frame rate. The remaining functions register the option structs and
 * their fields by name, the nested ones as fields of PlatformOptions.
 */
#include "core/PlatformOptions.h"

#include "core/GlobalGameVariables.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/Terrain.h"

namespace QuarnSoftware::Dunmarch::Utility {

namespace {

// Applies to width and height alike, so the picture has about 0.64 of the native pixels.
constexpr float kForcedResolutionScale = 0.8f;

void ForceScaledResolution(engine::World& world) {
    engine::Screen& screen = engine::Screen::Of(world);
    // Starts from the native size, not the current one; otherwise each call would shrink the
    // picture further, to 0.8, then 0.64.
    const engine::Resolution native = screen.NativeResolution();
    // The casts drop the fraction: 1920x1080 becomes 1536x864, and 1366x768 becomes 1092x614 from
    // 1092.8 and 614.4.
    screen.SetResolution(static_cast<int>(native.Width * kForcedResolutionScale),
                         static_cast<int>(native.Height * kForcedResolutionScale), true);
    // Logs the size read back from the screen rather than the one requested.
    engine::Log::Info(engine::Format("Set resolution to: {0}x{1}", screen.Width(), screen.Height()));
}

}  // namespace

const engine::TypeInfo& TerrainOptions::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<TerrainOptions>("TerrainOptions", [](auto& t) {
            t.Field("DetailDensity", &TerrainOptions::DetailDensity)
                .Field("DetailFadeDistance", &TerrainOptions::DetailFadeDistance)
                .Field("TreeDistance", &TerrainOptions::TreeDistance)
                .Field("TreeBillboardStart", &TerrainOptions::TreeBillboardStart);
        });
    return type;
}

const engine::TypeInfo& PostProcessOptions::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::Make<PostProcessOptions>(
        "PostProcessOptions",
        [](auto& t) { t.Field("AntialiasingMode", &PostProcessOptions::AntialiasingMode); });
    return type;
}

const engine::TypeInfo& PlatformOptions::Resolution::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<Resolution>("PlatformOptions::Resolution", [](auto& t) {
            t.Field("Width", &Resolution::Width)
                .Field("Height", &Resolution::Height)
                .Field("Fullscreen", &Resolution::Fullscreen);
        });
    return type;
}

const engine::TypeInfo& PlatformOptions::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::Make<PlatformOptions>("PlatformOptions", [](auto& t) {
            // The names are separate strings, so renaming a member does not rename the field that
            // data refers to; change both knowingly.
            t.Field("Platform", &PlatformOptions::Platform)
                .Field("TerrainOptions", &PlatformOptions::TerrainOptions)
                .Field("PostOptions", &PlatformOptions::PostOptions)
                .Field("ForceResolution", &PlatformOptions::ForceResolution)
                .Field("resolution", &PlatformOptions::resolution);
        });
    return type;
}

void PlatformOptions::ApplyTo(engine::World& world, engine::Terrain* terrain,
                              engine::PostProcessLayer* PostLayer) const {
    // Only the flag matters here: the Width, Height and Fullscreen of the resolution member are
    // not read.
    if (ForceResolution)
        ForceScaledResolution(world);
    if (terrain) {
        // Inside this function TerrainOptions means the member, not the struct of the same name,
        // which is why the header qualifies the type when declaring it.
        terrain->DetailObjectDensity = TerrainOptions.DetailDensity;
        terrain->DetailObjectDistance = TerrainOptions.DetailFadeDistance;
        terrain->TreeDistance = TerrainOptions.TreeDistance;
        terrain->TreeBillboardDistance = TerrainOptions.TreeBillboardStart;
    }
    // Tested apart from the terrain, so a level with only one of the two still gets its options.
    if (PostLayer)
        PostLayer->Antialiasing = PostOptions.AntialiasingMode;
    const bool highFps = GlobalGameVariables::Instance().IsHighFpsMode;
    // Set on every call, even when both pointers are null. The choice between 60 and 30 comes from
    // the global mode, not from the device's entry, and a later change of that mode takes effect
    // here only when ApplyTo runs again.
    engine::Application::Of(world).SetTargetFrameRate(highFps ? 60 : 30);
}

}  // namespace QuarnSoftware::Dunmarch::Utility
