#pragma once
// Keeps point k of its line renderer on the world position of StickToPositions[k], every frame.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/render/LineRenderer.h"

namespace QuarnSoftware::Dunmarch::Utility {

class LineStickToPoints : public engine::Component {
    DUNMARCH_COMPONENT(LineStickToPoints)
public:
    // Taken from its own object when created.
    engine::Handle<engine::LineRenderer> LineRenderer;
    std::vector<engine::Handle<engine::GameObject>> StickToPositions;

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    bool m_WarnedShortLine = false;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
