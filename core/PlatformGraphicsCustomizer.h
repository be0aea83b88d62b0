#pragma once
// Applies, when created, the graphics options of the current device type (the first matching
// entry of Options) to the level's terrain and the camera's post-processing.

#include <vector>

#include "core/PlatformOptions.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Terrain.h"

namespace QuarnSoftware::Dunmarch::Utility {

class PlatformGraphicsCustomizer : public engine::Component {
    DUNMARCH_COMPONENT(PlatformGraphicsCustomizer)
public:
    // Either may be empty.
    engine::Handle<engine::Terrain> terrain;
    engine::Handle<engine::PostProcessLayer> PostProcess;
    std::vector<PlatformOptions> Options;

protected:
    void OnCreate() override;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
