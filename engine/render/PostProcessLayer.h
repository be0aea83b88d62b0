/*
 * Pairs the antialiasing modes with text names and holds the chosen one as a plain public field,
 * None until something sets it. The name table is kept by hand, so a new mode needs its own row.
 */
#pragma once
// Post-processing settings of a camera that per-device options tune.

#include "engine/core/Component.h"
#include "engine/render/EnumNames.h"

namespace engine {

enum class AntialiasingMode { None, FastApproximate, Subpixel, Temporal };
DUNMARCH_ENUM_NAMES(AntialiasingMode, {{AntialiasingMode::None, "None"},
                                       {AntialiasingMode::FastApproximate, "FastApproximate"},
                                       {AntialiasingMode::Subpixel, "Subpixel"},
                                       {AntialiasingMode::Temporal, "Temporal"}})

class PostProcessLayer : public Component {
    DUNMARCH_COMPONENT(PostProcessLayer)

public:
    AntialiasingMode Antialiasing = AntialiasingMode::None;
};

}  // namespace engine
