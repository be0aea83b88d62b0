/*
 * Rewrites the blend state of a material in place, as two mirror-image functions. Each sets every
 * property that the other one changes, so the calls can alternate in any order without leaving a
 * mixed state.
 */
#include "core/MaterialFadeMode.h"

#include "core/Constants.h"
#include "engine/render/Material.h"

namespace QuarnSoftware::Dunmarch::Utility {

namespace {

// Values of the shader's "_Mode" and of its blend factors.
constexpr float kOpaqueMode = 0;
constexpr float kTransparentMode = 2;
constexpr int kBlendZero = 0;
constexpr int kBlendOne = 1;
constexpr int kBlendSrcAlpha = 5;
constexpr int kBlendOneMinusSrcAlpha = 10;

}  // namespace

void SwitchToTransparent(engine::Material& material) {
    material.SetFloat(Constants::MATERIAL_MODE, kTransparentMode);
    // With these two factors the drawn colour is weighted by its alpha and what lies behind by one
    // minus alpha: at alpha 0.25 the background keeps 0.75.
    material.SetInt(Constants::MATERIAL_SRC_BLEND, kBlendSrcAlpha);
    material.SetInt(Constants::MATERIAL_DST_BLEND, kBlendOneMinusSrcAlpha);
    // Without depth writes, the faded surface does not hide things drawn after it.
    material.SetInt(Constants::MATERIAL_Z_WRITE, 0);
    material.EnableKeyword(Constants::MATERIAL_ALPHAPREMULTIPLY_ON);
    material.SetRenderQueue(Constants::RENDER_QUEUE_TRANSAPRENT);
}

void SwitchToOpaque(engine::Material& material) {
    material.SetFloat(Constants::MATERIAL_MODE, kOpaqueMode);
    material.DisableKeyword(Constants::MATERIAL_ALPHAPREMULTIPLY_ON);
    // One and zero make the new colour replace the old one entirely.
    material.SetInt(Constants::MATERIAL_SRC_BLEND, kBlendOne);
    material.SetInt(Constants::MATERIAL_DST_BLEND, kBlendZero);
    material.SetInt(Constants::MATERIAL_Z_WRITE, 1);
    material.SetRenderQueue(Constants::RENDER_QUEUE_OPAQUE);
}

}  // namespace QuarnSoftware::Dunmarch::Utility
