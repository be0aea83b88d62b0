/*
 * Converts colours between floats and 8-bit channels and blends them.
 */
#include "engine/render/Color.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

std::uint8_t ToByte(float channel) {
    // Clamped before the cast, which would otherwise wrap out-of-range values. A channel of 0.5
    // scales to 127.5 and rounds to 128, so a trip through bytes is not exact.
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

Color32 ToColor32(const Color& color) {
    return Color32{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

Color ToColor(Color32 color) {
    return Color(color.r, color.g, color.b, color.a) / 255.0f;
}

Color ColorFrom255(float r, float g, float b, float a) {
    return Color(r, g, b, a) / 255.0f;
}

Color LerpColor(const Color& from, const Color& to, float t) {
    return LerpColorUnclamped(from, to, std::clamp(t, 0.0f, 1.0f));
}

Color LerpColorUnclamped(const Color& from, const Color& to, float t) {
    // A t outside 0..1 extrapolates: 1.5 between 0 and 1 gives 1.5.
    return from + (to - from) * t;
}

}  // namespace engine
