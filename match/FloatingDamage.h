/*
 * Ties a 3D text to its fader: ShowDamage fills in the number and the start position, while timing
 * and movement stay with the fader.
 */
#pragma once
// A floating damage number on the fader of FadeTextInOut.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/MathUtil.h"

namespace engine {
class TextMesh3D;
}

namespace QuarnSoftware::Dunmarch::UI {

class FadeTextInOut;

class FloatingDamage : public engine::Component {
    DUNMARCH_COMPONENT(FloatingDamage)
public:
    engine::Handle<engine::TextMesh3D> Text;
    engine::Handle<FadeTextInOut> TextFader;
    // {0} takes the damage, so 25 is shown as "-25".
    std::string DamageFormat = "-{0}";

    void ShowDamage(std::uint32_t Damage, const engine::Vec3& Position);
};

}  // namespace QuarnSoftware::Dunmarch::UI
