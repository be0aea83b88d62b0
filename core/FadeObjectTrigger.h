#pragma once
// Turns the renderers of ObjectsToFade see-through while the player's body is inside its trigger.
// Entering switches their own materials to alpha-blended drawing and blends each material's colour
// towards white at FadeAlpha; leaving blends back to the colours they had at start and then
// switches to opaque drawing again. Each blend step moves 3 x FadeTime / FadeFps of the way (0.05
// with the defaults) every FadeTime / FadeFps seconds; a new enter or exit stops the fade in
// progress and starts the other from its first step.
//
// The switches are those of the standard lit shader: "_Mode", "_SrcBlend", "_DstBlend", "_ZWrite",
// the "_ALPHAPREMULTIPLY_ON" keyword and the render queue.

#include <optional>
#include <vector>

#include "core/PlayerBody.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/Color.h"
#include "engine/render/Renderer.h"

namespace QuarnSoftware::Dunmarch::Utility {

class FadeObjectTrigger : public engine::Component {
    DUNMARCH_COMPONENT(FadeObjectTrigger)
public:
    // One material slot of a faded renderer (the renderer's own copy of it is changed).
    struct FadedMaterial {
        engine::Handle<engine::Renderer> renderer;
        int index = 0;
    };

    std::vector<engine::Handle<engine::Renderer>> ObjectsToFade;
    // Seconds.
    float FadeTime = 0.5f;
    float FadeAlpha = 0.25f;
    // Steps per second of FadeTime.
    int FadeFps = 30;
    engine::Color Transparent = engine::colors::kWhite;
    std::vector<engine::Color> OriginalColors;
    // Of the last collider that entered or left; empty when it was not the player.
    engine::Handle<PlayerBody> EnteringPlayer;
    // Seconds between steps.
    float Wait = 0;
    std::vector<FadedMaterial> Materials;
    float WaitTime = 0;

    engine::Routine FadeOutAlpha();
    engine::Routine FadeInAlpha();

    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerExited(engine::Collider& other) override;

protected:
    void OnStart() override;

private:
    engine::Material* MaterialAt(std::size_t i) const;
    // Alpha of the first material; nullopt without materials (or once its renderer is gone).
    std::optional<float> FirstAlpha() const;
    // Every material blended between its stored colour and Transparent by t.
    void BlendAll(bool towardsTransparent, float t);
    void SwitchToTransparent();
    void SwitchToOpaque();
    bool TakePlayer(engine::Collider& other);
};

}  // namespace QuarnSoftware::Dunmarch::Utility
