/*
 * Evaluates a gradient by sampling its colour keys and its alpha keys separately with one shared
 * template, then joining the results.
 */
#include "engine/core/Gradient.h"

#include <algorithm>

namespace bw {
namespace {

// Index of the first key whose time is greater than t, or the key count when none is.
template <typename Key>
std::size_t FirstAfter(const std::vector<Key>& keys, float t) {
    std::size_t i = 0;
    while (i < keys.size() && !(keys[i].time > t)) ++i;
    return i;
}

// Before the first key and after the last the end key's value holds. Between keys at 0.2 and 0.6,
// t = 0.5 blends with (0.5 - 0.2) / 0.4 = 0.75; in Fixed mode it takes the value at 0.6.
template <typename Key, typename Value, typename Get, typename Mix>
Value Sample(const std::vector<Key>& keys, float t, Gradient::Mode mode, Value fallback, Get get, Mix mix) {
    if (keys.empty()) return fallback;
    std::size_t after = FirstAfter(keys, t);
    if (after == keys.size()) return get(keys.back());
    if (mode == Gradient::Mode::Fixed || after == 0) return get(keys[after]);
    const Key& a = keys[after - 1];
    const Key& b = keys[after];
    float span = b.time - a.time;
    return span > 0.0f ? mix(get(a), get(b), (t - a.time) / span) : get(b);
}

}  // namespace

Color Gradient::Evaluate(float t) const {
    t = Mathf::Clamp01(t);
    Color c = Sample(
        colorKeys, t, mode, Color::White(), [](const GradientColorKey& k) { return k.color; },
        [](Color a, Color b, float f) { return Color::LerpUnclamped(a, b, f); });
    // Replaces whatever alpha the colour keys carried.
    c.a = Sample(
        alphaKeys, t, mode, 1.0f, [](const GradientAlphaKey& k) { return k.alpha; },
        [](float a, float b, float f) { return Mathf::LerpUnclamped(a, b, f); });
    return c;
}

void Gradient::SortKeys() {
    // Keys with equal times keep their order, which decides the side of a hard step each one
    // colours.
    auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
    std::stable_sort(colorKeys.begin(), colorKeys.end(), byTime);
    std::stable_sort(alphaKeys.begin(), alphaKeys.end(), byTime);
}

}  // namespace bw
