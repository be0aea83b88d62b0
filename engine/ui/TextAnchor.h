/*
 * Maps nine named positions to fractions along a rectangle's width and height, relying on the
 * enumerators being numbered row by row from the top left.
 */
#pragma once
// Where content sits inside a rectangle: text alignment and layout groups' child alignment.

#include "engine/core/MathUtil.h"
#include "engine/render/EnumNames.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
DUNMARCH_ENUM_NAMES(TextAnchor, {{TextAnchor::UpperLeft, "UpperLeft"},
                                 {TextAnchor::UpperCenter, "UpperCenter"},
                                 {TextAnchor::UpperRight, "UpperRight"},
                                 {TextAnchor::MiddleLeft, "MiddleLeft"},
                                 {TextAnchor::MiddleCenter, "MiddleCenter"},
                                 {TextAnchor::MiddleRight, "MiddleRight"},
                                 {TextAnchor::LowerLeft, "LowerLeft"},
                                 {TextAnchor::LowerCenter, "LowerCenter"},
                                 {TextAnchor::LowerRight, "LowerRight"}})

// (0, 0.5 or 1 from the left, 0, 0.5 or 1 from the bottom).
inline Vec2 AnchorFraction(TextAnchor anchor) {
    // The column is index % 3 and the row index / 3, with rows counted from the top and so
    // subtracted from 1. LowerCenter is 7: column 1 gives 0.5, row 2 gives 1 - 1 = 0. Reordering
    // the enum would break this.
    const int index = static_cast<int>(anchor);
    return Vec2(static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f);
}

}  // namespace engine
