#include "engine/core/Random.h"

#include "engine/core/Engine.h"
#include "engine/core/SeededRandom.h"

namespace bw {
namespace {
SeededRandom& Generator() {
    static SeededRandom generator(0);
    return generator;
}
// Every run draws the same numbers from its start, whatever ran before it in the process.
[[maybe_unused]] const bool kResetHook = Engine::AddResetHook([] { Generator().Seed(0); });

float Signed() {
    return Generator().Value() * 2.0f - 1.0f;
}
}  // namespace

// The shapes below use rejection sampling rather than sin/cos, so they stay bit-identical across
// maths libraries for a given seed.

void Random::InitState(std::uint64_t seed) {
    Generator().Seed(seed);
}

float Random::Value() {
    return Generator().Value();
}

int Random::Range(int min, int maxExclusive) {
    return Generator().Range(min, maxExclusive);
}

float Random::Range(float min, float maxInclusive) {
    return Generator().Range(min, maxInclusive);
}

Vector3 Random::InsideUnitSphere() {
    for (;;) {
        Vector3 p{Signed(), Signed(), Signed()};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::OnUnitSphere() {
    for (;;) {
        Vector3 p{Signed(), Signed(), Signed()};
        float sq = p.SqrMagnitude();
        if (sq <= 1.0f && sq > 1e-6f) return p / std::sqrt(sq);
    }
}

Vector2 Random::InsideUnitCircle() {
    for (;;) {
        Vector2 p{Signed(), Signed()};
        if (p.SqrMagnitude() <= 1.0f) return p;
    }
}

Quaternion Random::Rotation() {
    // A point drawn uniformly in the 4-ball, projected onto its surface, is a uniform unit quaternion.
    for (;;) {
        Quaternion q{Signed(), Signed(), Signed(), Signed()};
        float sq = Quaternion::Dot(q, q);
        if (sq <= 1.0f && sq > 1e-6f) {
            float inv = 1.0f / std::sqrt(sq);
            return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
        }
    }
}

}  // namespace bw
