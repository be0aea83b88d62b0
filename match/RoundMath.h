#pragma once
// Rounding of the round formulas: float to int, saturating instead of overflowing when a designer
// curve or a late round gives a value beyond the int range (NaN reads 0).

#include <cmath>
#include <limits>

namespace QuarnSoftware::Dunmarch {

inline int SaturatingToInt(double value) {
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

inline int CeilToInt(float value) {
    return SaturatingToInt(std::ceil(static_cast<double>(value)));
}

inline int FloorToInt(float value) {
    return SaturatingToInt(std::floor(static_cast<double>(value)));
}

}  // namespace QuarnSoftware::Dunmarch
