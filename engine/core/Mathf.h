/*
 * Supplies stateless scalar helpers for clamping, interpolation, wrapping, damping and rounding.
 * Repeat is the base for wrapping: PingPong folds its result, and DeltaAngle turns it into the
 * shortest signed turn that LerpAngle and MoveTowardsAngle follow. SmoothDamp is the one helper
 * that carries state, in a velocity variable owned by the caller.
 */
#pragma once
#include <algorithm>
#include <cmath>
#include <limits>

namespace bw {

// Scalar helpers with the engine's conventions (degrees for angles, never NaN from a zero input).
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, not the gap between 1 and the next float; adding it to 1
    // changes nothing.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // NaN fails both comparisons and is returned unchanged.
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // A range may run backwards: a = 10, b = 0, v = 2.5 gives 0.75. An empty range gives 0 instead
    // of dividing by zero.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Zero counts as positive, so the result is never 0.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Repeat(float t, float length) {
        // floor rounds down, so negative input wraps upward: -30 with length 360 becomes 330. The
        // clamp catches rounding that falls just outside the range.
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        // Folds the second half of the doubled period back: t = 4 with length 3 gives 3 - |4 - 3|
        // = 2.
        return length - std::fabs(t - length);
    }
    static float DeltaAngle(float current, float target) {
        float d = Repeat(target - current, 360.0f);
        // Keeps the result above -180 and at most 180: 350 to 10 gives 20, and 10 to 350 gives
        // 340, then -20.
        return d > 180.0f ? d - 360.0f : d;
    }
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float d = DeltaAngle(current, target);
        if (-maxDelta < d && d < maxDelta) return target;
        // Aims at current + d so the move takes the short way: 350 towards 10 by 5 gives 355. The
        // early return gives target itself, so the value may jump by a full turn.
        return MoveTowards(current, current + d, maxDelta);
    }
    static float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    // Critically damped spring toward target; velocity is carried between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                            float maxSpeed = Infinity) {
        // The minimum keeps the division below finite when smoothTime is zero.
        smoothTime = std::max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * deltaTime;
        // A polynomial approximation of exp(-x), which keeps the decay stable for large time
        // steps.
        float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        float original = target;
        float maxChange = maxSpeed * smoothTime;
        change = Clamp(change, -maxChange, maxChange);
        // Shifts the working target to match the clamped gap; original keeps the real one for the
        // overshoot test.
        target = current - change;
        float temp = (velocity + omega * change) * deltaTime;
        velocity = (velocity - omega * temp) * e;
        float out = target + (change + temp) * e;
        // True when the step reached or crossed the real target from either side, so the result is
        // pinned there instead of oscillating.
        if ((original - current > 0.0f) == (out > original)) {
            out = original;
            velocity = (out - original) / deltaTime;
        }
        return out;
    }
    // Equal within the engine tolerance: |a-b| < max(1e-6 * max(|a|,|b|), 8 * smallest positive float).
    static bool Approximately(float a, float b) {
        // The Epsilon term lets two zeros match, since the relative part is then 0 and the
        // comparison is strict.
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    // Halves go to the even neighbour, as the game's rounding expects (2.5 -> 2, 3.5 -> 4).
    static int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
    static float Round(float v) { return std::nearbyint(v); }
    // Rounds towards minus infinity, so -1.5 gives -2 where a plain cast gives -1.
    static int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
    static int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
};

}  // namespace bw
