/*
 * Evaluates keyed curves and builds them in time order. Evaluate first brings the time into the
 * range of the keys with Wrap, then finds the two keys around it and lets Segment blend them. The
 * search relies on sorted keys, which AddKey preserves and SortKeys restores.
 */
#include "engine/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace bw {
namespace {

// The start is taken off and added back because Repeat and PingPong work from zero.
float Wrap(float t, float start, float length, AnimationCurve::WrapMode mode, float clampTo) {
    switch (mode) {
        case AnimationCurve::WrapMode::Loop:
            return start + Mathf::Repeat(t - start, length);
        case AnimationCurve::WrapMode::PingPong:
            return start + Mathf::PingPong(t - start, length);
        case AnimationCurve::WrapMode::Clamp:
            break;
    }
    return clampTo;
}

// Cubic Hermite blend. Tangents are slopes per unit of time while s runs from 0 to 1, hence the
// factor dt. From value 0 at time 0 to 10 at time 2 with flat tangents, time 1 gives s = 0.5 and
// the result 5.
float Segment(const Keyframe& a, const Keyframe& b, float t) {
    float dt = b.time - a.time;
    if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent) || dt <= 0.0f) return a.value;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    const Keyframe& first = keys.front();
    const Keyframe& last = keys.back();
    float length = last.time - first.time;
    // Written as a negation so that a NaN length is caught along with zero and negative ones.
    if (keys.size() == 1 || !(length > 0.0f)) return first.value;
    if (time < first.time) time = Wrap(time, first.time, length, preWrapMode, first.time);
    if (time > last.time) time = Wrap(time, first.time, length, postWrapMode, last.time);

    // The last key at or before time; written out so that unsorted data can never index out of range.
    std::size_t lo = 0, hi = keys.size() - 1;
    // Halves the range until lo and hi are neighbours. With keys at 0, 1, 2 and 3, time 1.5 moves
    // lo to 1, then hi to 2.
    while (hi - lo > 1) {
        std::size_t mid = lo + (hi - lo) / 2;
        if (keys[mid].time <= time)
            lo = mid;
        else
            hi = mid;
    }
    return Segment(keys[lo], keys[hi], time);
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe{time, value, 0.0f, 0.0f});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // A NaN time would break the ordering that lower_bound depends on.
    if (!std::isfinite(key.time)) {
        Log::Error("AnimationCurve: cannot add a key at a time that is not finite");
        return -1;
    }
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == key.time) {
        Log::Error("AnimationCurve: a key already exists at time " + std::to_string(key.time));
        return -1;
    }
    auto index = at - keys.begin();
    keys.insert(at, key);
    return static_cast<int>(index);
}

// Stable, so keys with equal times keep their order.
void AnimationCurve::SortKeys() {
    std::stable_sort(keys.begin(), keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero below, so one key is made.
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}});
    // From 100 at time 1 to 300 at time 5 the slope is 50; with it on both facing tangents the
    // cubic becomes a straight line.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, 0.0f, slope}, Keyframe{timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe{timeStart, value, 0.0f, 0.0f}});
    return AnimationCurve({Keyframe{timeStart, value, 0.0f, 0.0f}, Keyframe{timeEnd, value, 0.0f, 0.0f}});
}

}  // namespace bw
