/*
 * Switches one material between blended and opaque drawing and checks its drawing state after each
 * switch, then checks that the colour is untouched.
 */
#include "core/MaterialFadeMode.h"

#include <gtest/gtest.h>

#include "FadeDrawingExpectations.h"
#include "engine/render/Material.h"

namespace QuarnSoftware::Dunmarch::Testing {
namespace {

TEST(MaterialFadeModeTest, SwitchesBetweenBlendedAndOpaqueDrawingAndBack) {
    engine::Material material("Standard", "Wall");
    material.SetRenderQueue(2450);
    Utility::SwitchToTransparent(material);
    ExpectFadeDrawing(material, true);
    Utility::SwitchToOpaque(material);
    ExpectFadeDrawing(material, false);
    // A second fade of the same material finds everything switched again.
    Utility::SwitchToTransparent(material);
    ExpectFadeDrawing(material, true);
}

TEST(MaterialFadeModeTest, TheColourIsLeftToTheFade) {
    engine::Material material("Standard", "Roof");
    // The alpha of 0.8 shows that neither switch forces the colour to full opacity; changing alpha
    // is left to the code that fades.
    const engine::Color roof{0, 0.5f, 0, 0.8f};
    material.SetMainColor(roof);
    Utility::SwitchToTransparent(material);
    Utility::SwitchToOpaque(material);
    EXPECT_EQ(material.MainColor(), roof);
}

}  // namespace
}  // namespace QuarnSoftware::Dunmarch::Testing
