#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace bw {

// The game's global generator. Main thread only. It starts from seed 0, so a run is repeatable even
// before the app seeds it from --seed.
class Random {
public:
    static void InitState(std::uint64_t seed);

    // Uniform in [0, 1], both ends possible.
    static float Value();
    // Uniform whole number in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform in [min, maxInclusive].
    static float Range(float min, float maxInclusive);

    static Vector3 InsideUnitSphere();
    static Vector3 OnUnitSphere();
    static Vector2 InsideUnitCircle();
    // A uniformly distributed rotation.
    static Quaternion Rotation();
};

}  // namespace bw
