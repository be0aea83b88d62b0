/*
 * Puts a damage amount into a text and hands the world position to the fader that animates it.
 */
#include "match/FloatingDamage.h"

#include "engine/base/Format.h"
#include "engine/ui/TextMesh3D.h"
#include "match/FadeTextInOut.h"

namespace QuarnSoftware::Dunmarch::UI {

const engine::TypeInfo& FloatingDamage::StaticType() {
    using F = FloatingDamage;
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<F, engine::Component>("FloatingDamage", [](auto& t) {
            t.Field("Text", &F::Text)
                .Field("TextFader", &F::TextFader)
                .Field("DamageFormat", &F::DamageFormat);
        });
    return type;
}

void FloatingDamage::ShowDamage(std::uint32_t Damage, const engine::Vec3& Position) {
    if (engine::TextMesh3D* text = Text.Get())
        text->Text = engine::Format(DamageFormat, Damage);
    // FadeTextInOut overwrites StartPosition when it is enabled, so ShowDamage has to run after
    // the object is switched on or the position is lost.
    if (FadeTextInOut* fader = TextFader.Get())
        fader->StartPosition = Position;
}

}  // namespace QuarnSoftware::Dunmarch::UI
