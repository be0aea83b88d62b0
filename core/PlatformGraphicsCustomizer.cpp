/*
 * Chooses a graphics setup once, at creation: it asks the application for the device type,
 * searches Options for it and hands the found entry the world and the two scene targets. The entry
 * itself does the changes.
 */
#include "core/PlatformGraphicsCustomizer.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& PlatformGraphicsCustomizer::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<PlatformGraphicsCustomizer, engine::Component>(
            "PlatformGraphicsCustomizer", [](auto& t) {
                t.Field("terrain", &PlatformGraphicsCustomizer::terrain)
                    .Field("PostProcess", &PlatformGraphicsCustomizer::PostProcess)
                    .Field("Options", &PlatformGraphicsCustomizer::Options);
            });
    return type;
}

void PlatformGraphicsCustomizer::OnCreate() {
    const engine::DeviceType device = engine::Application::Of(GetWorld()).GetDeviceType();
    // The search stops at the first match, so a second entry for the same device has no effect.
    auto match = std::find_if(Options.begin(), Options.end(), [device](const PlatformOptions& options) {
        return options.Platform == device;
    });
    if (match == Options.end()) {
        engine::Log::Warning(std::string("Unable to find platform options for ") +
                             engine::EnumToName(device) + ". Using whatever is in the scene by default.");
        // Leaves before ApplyTo, so the target frame rate is not set here either.
        return;
    }
    // An empty handle arrives as null, which ApplyTo skips.
    match->ApplyTo(GetWorld(), terrain.Get(), PostProcess.Get());
}

}  // namespace QuarnSoftware::Dunmarch::Utility
