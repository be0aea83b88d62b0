/*
 * Produces a repeatable stream of 32-bit words and shapes it into floats, integers and points.
 * Each derived value draws through NextUInt, so the order and number of calls decide what later
 * calls return. Seed or SetState fixes the starting point, and both keep the state from being all
 * zero. The point functions draw candidates from a cube or square and reject those outside.
 */
#include "engine/base/Random.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"

namespace engine {
namespace {

// Rejection loops give up after this many tries (each succeeds with probability >= 0.5, so this
// happens only with a broken generator) and answer the centre.
constexpr int kMaxTries = 64;

// The shift must be 1-31; 0 would shift right by the full 32 bits, which is undefined.
std::uint32_t RotateLeft(std::uint32_t value, int shift) {
    return (value << shift) | (value >> (32 - shift));
}

std::uint64_t SplitMix64(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
    // SplitMix64 advances its argument, here the by-value parameter, so the second call continues
    // the sequence instead of repeating it.
    const std::uint64_t first = SplitMix64(seed);
    const std::uint64_t second = SplitMix64(seed);
    m_State = {std::uint32_t(first), std::uint32_t(first >> 32), std::uint32_t(second),
               std::uint32_t(second >> 32)};
    if (m_State == State{})
        m_State[0] = 1;
}

bool Random::SetState(const State& state) {
    if (state == State{}) {
        Log::Warning("Random: refused the all-zero generator state");
        return false;
    }
    m_State = state;
    return true;
}

std::uint32_t Random::NextUInt() {
    const std::uint32_t result = RotateLeft(m_State[1] * 5, 7) * 9;
    // Saved before m_State[1] changes below. The updates read words already altered by earlier
    // lines, so reordering them would change the sequence.
    const std::uint32_t t = m_State[1] << 9;
    m_State[2] ^= m_State[0];
    m_State[3] ^= m_State[1];
    m_State[1] ^= m_State[2];
    m_State[0] ^= m_State[3];
    m_State[2] ^= t;
    m_State[3] = RotateLeft(m_State[3], 11);
    return result;
}

float Random::UnitFromBits(std::uint32_t bits) {
    // Both operands are exact floats, so 0 and 2^24 - 1 give exactly 0 and 1.
    return float(bits >> 8) / 16777215.0f;
}

float Random::Value() {
    return UnitFromBits(NextUInt());
}

float Random::Range(float a, float b) {
    const float t = Value();
    // This form hits a at t = 0 and b at t = 1 exactly; the clamp removes rounding overshoot.
    const float value = a * (1.0f - t) + b * t;
    return std::clamp(value, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
    // Returns without drawing, unlike the float overload, which uses up one draw even when a == b.
    if (a == b)
        return a;
    // Subtracting in 64 bits avoids int overflow; the widest span, 4294967295, still fits.
    // Range(3, 7) has span 4 and yields 3 to 6, while Range(7, 3) counts down from 7 to 4.
    const auto span = std::uint32_t(std::int64_t(a < b ? b : a) - std::int64_t(a < b ? a : b));
    const std::int64_t offset = Below(span);
    return int(a < b ? std::int64_t(a) + offset : std::int64_t(a) - offset);
}

std::uint32_t Random::Below(std::uint32_t bound) {
    std::uint64_t product = std::uint64_t(NextUInt()) * bound;
    auto low = std::uint32_t(product);
    if (low < bound) {
        // This is 2^32 mod bound. For bound 6 it is 4, so low values 0-3 are redrawn and each
        // result keeps exactly 715827882 draws. Being below bound, it need not be computed when
        // low >= bound, which saves the division.
        const std::uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = std::uint64_t(NextUInt()) * bound;
            low = std::uint32_t(product);
        }
    }
    return std::uint32_t(product >> 32);
}

std::pair<float, float> Random::InsideUnitCircle() {
    for (int i = 0; i < kMaxTries; ++i) {
        const float x = Signed();
        const float y = Signed();
        if (x * x + y * y <= 1.0f)
            return {x, y};
    }
    return {0.0f, 0.0f};
}

std::array<float, 3> Random::InsideUnitSphere() {
    for (int i = 0; i < kMaxTries; ++i) {
        // Braces evaluate left to right, which fixes the draws as x, y, z; function arguments
        // would leave that order open.
        const std::array<float, 3> p{Signed(), Signed(), Signed()};
        if (p[0] * p[0] + p[1] * p[1] + p[2] * p[2] <= 1.0f)
            return p;
    }
    return {0.0f, 0.0f, 0.0f};
}

std::array<float, 3> Random::OnUnitSphere() {
    for (int i = 0; i < kMaxTries; ++i) {
        const std::array<float, 3> p = InsideUnitSphere();
        // InsideUnitSphere's fallback, the centre, has length 0 and is rejected here too, so the
        // division never sees zero.
        const float lengthSquared = p[0] * p[0] + p[1] * p[1] + p[2] * p[2];
        // Points near the centre would make the direction's rounding error large.
        if (lengthSquared < 1e-6f)
            continue;
        const float length = std::sqrt(lengthSquared);
        return {p[0] / length, p[1] / length, p[2] / length};
    }
    return {0.0f, 0.0f, 1.0f};
}

Random& Random::Shared() {
    static Random shared(0);
    return shared;
}

}  // namespace engine
