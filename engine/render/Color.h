#pragma once
// Colours: RGBA floats (0..1 nominal) for designer data and materials, 8-bit channels for mesh
// vertices. Colour fields are written in JSON as [r, g, b, a] or {"r","g","b","a"}.

#include <cstdint>

#include "engine/base/JsonMath.h"
#include "engine/core/MathUtil.h"

namespace engine {

using Color = Vec4;

struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    bool operator==(const Color32&) const = default;
};

namespace colors {
inline const Color kWhite{1, 1, 1, 1};
inline const Color kBlack{0, 0, 0, 1};
inline const Color kClear{0, 0, 0, 0};
inline const Color kRed{1, 0, 0, 1};
inline const Color kGreen{0, 1, 0, 1};
inline const Color kBlue{0, 0, 1, 1};
inline const Color kGrey{0.5f, 0.5f, 0.5f, 1};
}  // namespace colors

// Channels clamped to 0..1, then rounded to the nearest of 0..255.
Color32 ToColor32(const Color& color);
Color ToColor(Color32 color);
// A colour on the 0..255 scale.
Color ColorFrom255(float r, float g, float b, float a = 255);
// t clamped to 0..1.
Color LerpColor(const Color& from, const Color& to, float t);
Color LerpColorUnclamped(const Color& from, const Color& to, float t);

}  // namespace engine
