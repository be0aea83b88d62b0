#pragma once
// The floating headshot label: fades in when taken from its pool; the end of its animation calls
// Disable, which hands it back.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
class TextMesh3D;
}  // namespace engine

namespace QuarnSoftware::Dunmarch::Guns {

class HeadshotText : public engine::Component {
    DUNMARCH_COMPONENT(HeadshotText)
public:
    engine::Handle<engine::Animator> Animator;
    engine::Handle<engine::TextMesh3D> Text;

    void Disable();

protected:
    void OnEnabled() override;
};

}  // namespace QuarnSoftware::Dunmarch::Guns
