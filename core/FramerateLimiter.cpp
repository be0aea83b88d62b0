/*
 * Finds the running device type in a configurable list and hands the matching rate to the
 * application, once, at start. The list's entry type registers its own fields apart from the
 * component, which registers just the list.
 */
#include "core/FramerateLimiter.h"

#include <algorithm>

#include "engine/core/World.h"

namespace QuarnSoftware::Dunmarch::Utility {

const engine::TypeInfo& FramerateLimiter::PlatformTargetFramerate::StaticType() {
    static const engine::TypeInfo type = engine::TypeInfo::Make<PlatformTargetFramerate>(
        "FramerateLimiter::PlatformTargetFramerate", [](auto& t) {
            t.Field("Platform", &PlatformTargetFramerate::Platform)
                .Field("TargetFramerate", &PlatformTargetFramerate::TargetFramerate);
        });
    return type;
}

const engine::TypeInfo& FramerateLimiter::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<FramerateLimiter, engine::Component>("FramerateLimiter", [](auto& t) {
            t.Field("TargetFrameratePerPlatform", &FramerateLimiter::TargetFrameratePerPlatform);
        });
    return type;
}

void FramerateLimiter::OnStart() {
    engine::Application& application = engine::Application::Of(GetWorld());
    const engine::DeviceType device = application.GetDeviceType();
    // The list is searched only here, so editing it after the start changes nothing.
    auto match =
        std::find_if(TargetFrameratePerPlatform.begin(), TargetFrameratePerPlatform.end(),
                     [device](const PlatformTargetFramerate& entry) { return entry.Platform == device; });
    // end() means that no entry matched and must not be dereferenced. A desktop with the default
    // list gets 200; the rate is passed on as entered, without a range check.
    if (match != TargetFrameratePerPlatform.end())
        application.SetTargetFrameRate(match->TargetFramerate);
}

}  // namespace QuarnSoftware::Dunmarch::Utility
