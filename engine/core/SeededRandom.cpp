#include "engine/core/SeededRandom.h"

namespace bw {
namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ull;
// Any odd increment selects a stream; one fixed stream keeps a seed meaning one sequence.
constexpr std::uint64_t kIncrement = 1442695040888963407ull;
}  // namespace

void SeededRandom::Seed(std::uint64_t seed) {
    state_ = 0;
    Next();
    state_ += seed;
    Next();
}

std::uint32_t SeededRandom::Next() {
    std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<std::uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

double SeededRandom::NextDouble() {
    std::uint64_t hi = Next() >> 5;  // 27 bits
    std::uint64_t lo = Next() >> 6;  // 26 bits
    return static_cast<double>((hi << 26) | lo) * (1.0 / 9007199254740992.0);
}

float SeededRandom::Value() {
    // Division (not a multiply by the reciprocal) so the top value maps to exactly 1.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

int SeededRandom::Range(int min, int maxExclusive) {
    if (min >= maxExclusive) return min;
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Lemire's multiply-and-reject: unbiased, integers only.
    std::uint64_t m = static_cast<std::uint64_t>(Next()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(Next()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(m >> 32));
}

float SeededRandom::Range(float min, float maxInclusive) {
    return min + (maxInclusive - min) * Value();
}

}  // namespace bw
