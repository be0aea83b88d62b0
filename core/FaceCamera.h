#pragma once
// Keeps its object lying flat and turned towards ObjectToFace: each frame it looks at the object,
// then after the frame hooks its rotation becomes (90, its yaw + 180, its roll).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace QuarnSoftware::Dunmarch::Utility {

class FaceCamera : public engine::Component {
    DUNMARCH_COMPONENT(FaceCamera)
public:
    engine::Handle<engine::GameObject> ObjectToFace;

protected:
    void OnFrame() override;
    void OnLateFrame() override;
};

}  // namespace QuarnSoftware::Dunmarch::Utility
