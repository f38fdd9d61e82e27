/*
 * Builds the points of a beam by spacing them along the line and shifting the inner ones at
 * random.
 */
#include "game/combat/weapons/BeamJitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace Brackwater::Combat {

std::vector<bw::Vector3> JitteredBeam(bw::Vector3 start, bw::Vector3 end, int count, float wobble) {
    // A count below 2 is raised to 2, so the result has a start and an end even for 0 or a
    // negative count.
    std::vector<bw::Vector3> points(static_cast<std::size_t>(std::max(count, 2)), start);
    const int n = static_cast<int>(points.size());
    bw::Vector3 d = start - end;
    // A beam of almost no length has no direction to normalize; the zero vector then leaves all
    // three axes free to wobble.
    d = d.Magnitude() < 1e-5f ? bw::Vector3{} : d.Normalized();
    // A beam along x has |d.x| = 1, which gives ax = 0 and ay = az = 1.
    const float ax = 1 - std::fabs(d.x);
    const float ay = 1 - std::fabs(d.y);
    const float az = 1 - std::fabs(d.z);
    for (int i = 1; i <= n - 2; ++i) {
        const float t = n > 2 ? std::clamp(static_cast<float>(i) / static_cast<float>(n - 2), 0.0f, 1.0f) : 0;
        const bw::Vector3 on = start + (end - start) * t;
        const bw::Vector3 off{ax * bw::Random::Range(-1.0f, 1.0f), ay * bw::Random::Range(-1.0f, 1.0f),
                              az * bw::Random::Range(-1.0f, 1.0f)};
        points[static_cast<std::size_t>(i)] = on + off * wobble;
    }
    points.back() = end;
    return points;
}

}  // namespace Brackwater::Combat
