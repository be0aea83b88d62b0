#pragma once
// Sets, when started, the target frame rate of the current device type.

#include <vector>

#include "engine/base/FieldTable.h"
#include "engine/core/Component.h"
#include "engine/render/Application.h"

namespace QuarnSoftware::Dunmarch::Utility {

class FramerateLimiter : public engine::Component {
    DUNMARCH_COMPONENT(FramerateLimiter)
public:
    struct PlatformTargetFramerate {
        engine::DeviceType Platform = engine::DeviceType::Unknown;
        int TargetFramerate = 30;
        static const engine::TypeInfo& StaticType();
    };

    // The first entry of the device counts; a device without one keeps the current rate.
    std::vector<PlatformTargetFramerate> TargetFrameratePerPlatform = {{engine::DeviceType::Handheld, 30},
                                                                       {engine::DeviceType::Console, 60},
                                                                       {engine::DeviceType::Desktop, 200}};

protected:
    void OnStart() override;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
