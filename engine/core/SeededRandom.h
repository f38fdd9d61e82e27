#pragma once
#include <cstdint>

namespace bw {

// A deterministic generator (PCG32, XSH-RR output) owned by its caller. Integer-only state updates and
// range reduction, so a seed yields the same sequence on every platform and compiler; loot previews and
// the real rolls rely on that. Copying it copies the state.
class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed = 0) { Seed(seed); }

    void Seed(std::uint64_t seed);

    // The next raw 32-bit output.
    std::uint32_t Next();
    // Uniform in [0, 1), from 53 bits of two draws.
    double NextDouble();
    // Uniform in [0, 1], both ends possible (24 bits of one draw).
    float Value();
    // Uniform whole number in [min, maxExclusive); min when the range is empty. One or more draws.
    int Range(int min, int maxExclusive);
    // Uniform in [min, maxInclusive] (either order).
    float Range(float min, float maxInclusive);

    bool operator==(const SeededRandom&) const = default;

private:
    std::uint64_t state_ = 0;
};

}  // namespace bw
