#pragma once
// Graphics options for one device type: terrain detail, post-processing antialiasing, and an
// optional forced resolution. PlatformGraphicsCustomizer picks the entry of the current device.

#include "engine/base/FieldTable.h"
#include "engine/render/Application.h"
#include "engine/render/PostProcessLayer.h"

namespace engine {
class Terrain;
class World;
}  // namespace engine

namespace QuarnSoftware::Dunmarch::Utility {

struct TerrainOptions {
    float DetailDensity = 1;
    // Metres.
    float DetailFadeDistance = 35;
    float TreeDistance = 50;
    float TreeBillboardStart = 20;
    static const engine::TypeInfo& StaticType();
};

struct PostProcessOptions {
    engine::AntialiasingMode AntialiasingMode = engine::AntialiasingMode::None;
    static const engine::TypeInfo& StaticType();
};

struct PlatformOptions {
    // Not used by any operation; kept for the designer data that sets it.
    struct Resolution {
        int Width = 0;
        int Height = 0;
        bool Fullscreen = false;
        static const engine::TypeInfo& StaticType();
    };

    engine::DeviceType Platform = engine::DeviceType::Unknown;
    Dunmarch::Utility::TerrainOptions TerrainOptions;
    PostProcessOptions PostOptions;
    // Draw at 0.8 of the display's native resolution, full screen.
    bool ForceResolution = false;
    Resolution resolution;

    // Applies the options to the world's screen and application, and to the terrain and
    // post-processing layer when given (either may be null). The forced resolution is always
    // measured from the display's native resolution, so applying it again changes nothing.
    void ApplyTo(engine::World& world, engine::Terrain* terrain, engine::PostProcessLayer* PostLayer) const;

    static const engine::TypeInfo& StaticType();
};

}  // namespace QuarnSoftware::Dunmarch::Utility
