#pragma once
// Seeded pseudo-random numbers that are identical on every platform and standard library: the
// generator is xoshiro128** (Blackman and Vigna), its 128-bit state filled from the 64-bit seed by
// two steps of SplitMix64 (low 32 bits first), and every derived value below uses only integer
// operations and exactly rounded float arithmetic (+, *, /, sqrt). Not for secrets (see Guid.h).
//
// Ranges:
//   Value()           [0, 1], both ends reachable: a 24-bit draw divided by 2^24 - 1
//   Range(float a, b) between a and b inclusive, in either order; a when a == b
//   Range(int a, b)   [a, b) when a < b; a when a == b; (b, a] when b < a. Unbiased.
//   InsideUnitCircle / InsideUnitSphere  uniform over the disc / ball (boundary included)
//   OnUnitSphere      uniform direction of length 1
//
// One instance is not thread-safe; Shared() belongs to the main thread.

#include <array>
#include <cstdint>
#include <utility>

namespace engine {

class Random {
public:
    using State = std::array<std::uint32_t, 4>;

    explicit Random(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed);

    std::uint32_t NextUInt();
    float Value();
    float Range(float a, float b);
    int Range(int a, int b);

    std::pair<float, float> InsideUnitCircle();
    std::array<float, 3> InsideUnitSphere();
    std::array<float, 3> OnUnitSphere();

    // Saving and restoring the state replays the same sequence. The all-zero state is invalid
    // (the generator would answer 0 forever): SetState refuses it with a warning and answers false.
    const State& GetState() const { return m_State; }
    bool SetState(const State& state);

    // The process-wide generator; seed 0 until someone seeds it (the game does from --seed).
    static Random& Shared();

    // The mapping Value() applies to NextUInt(): the top 24 bits over 2^24 - 1.
    static float UnitFromBits(std::uint32_t bits);

private:
    // Uniform in [0, bound), bound > 0 (Lemire's multiply-and-reject).
    std::uint32_t Below(std::uint32_t bound);
    // Uniform in [-1, 1].
    float Signed() { return Range(-1.0f, 1.0f); }

    State m_State{};
};

}  // namespace engine
