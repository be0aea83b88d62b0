/*
 * Starts the label's fade each time the object is enabled and switches the object off again
 * through Disable.
 */
#include "weapons/HeadshotText.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/TextMesh3D.h"

namespace QuarnSoftware::Dunmarch::Guns {

const engine::TypeInfo& HeadshotText::StaticType() {
    static const engine::TypeInfo type =
        engine::TypeInfo::MakeDerived<HeadshotText, engine::Component>("HeadshotText", [](auto& t) {
            // Disable is listed by name so that the animation's end can call it; the string must
            // match the name used there.
            t.Field("Animator", &HeadshotText::Animator)
                .Field("Text", &HeadshotText::Text)
                .Method("Disable", &HeadshotText::Disable);
        });
    return type;
}

// Runs on every enabling, so a reused label fades in again.
void HeadshotText::OnEnabled() {
    if (engine::Animator* animator = Animator.Get())
        animator->SetTrigger("FadeIn");
}

void HeadshotText::Disable() {
    GetGameObject().SetActive(false);
}

}  // namespace QuarnSoftware::Dunmarch::Guns
