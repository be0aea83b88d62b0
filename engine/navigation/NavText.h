/*
 * Formats lengths and points as text with two decimals, so 1.5 becomes "1.50 m"; snprintf
 * truncates anything that would overrun the local buffer.
 */
#pragma once
// Number formatting for navigation log lines.

#include <cstdio>
#include <string>

#include "engine/core/MathUtil.h"

namespace engine::navtext {

inline std::string Metres(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f m", value);
    return text;
}

inline std::string Point(const Vec3& p) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%.2f, %.2f, %.2f)", p.x, p.y, p.z);
    return text;
}

}  // namespace engine::navtext
