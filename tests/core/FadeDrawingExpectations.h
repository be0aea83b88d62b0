#pragma once
// What a material of the standard lit shader holds in each drawing mode, for the tests of
// everything that fades scenery: alpha-blended (premultiplied, no depth writes, transparent queue)
// or opaque (the shader's own queue).

#include <gtest/gtest.h>

#include "engine/render/Material.h"

namespace QuarnSoftware::Dunmarch::Testing {

inline void ExpectFadeDrawing(const engine::Material& material, bool transparent) {
    EXPECT_EQ(material.GetFloat("_Mode"), transparent ? 2.0f : 0.0f);
    EXPECT_EQ(material.GetInt("_SrcBlend"), transparent ? 5 : 1);
    EXPECT_EQ(material.GetInt("_DstBlend"), transparent ? 10 : 0);
    EXPECT_EQ(material.GetInt("_ZWrite"), transparent ? 0 : 1);
    EXPECT_EQ(material.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON"), transparent);
    EXPECT_EQ(material.StoredRenderQueue(), transparent ? 3000 : engine::Material::kShaderQueue);
}

}  // namespace QuarnSoftware::Dunmarch::Testing
