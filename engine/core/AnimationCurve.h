#pragma once
#include <vector>
#include "engine/core/Reflect.h"

namespace bw {

// One key of a curve. An infinite tangent on either side of a segment makes the segment a step that
// holds the left key's value.
struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
    void Reflect(FieldVisitor& v) {
        Field(v, "time", time);
        Field(v, "value", value);
        Field(v, "inTangent", inTangent);
        Field(v, "outTangent", outTangent);
    }
};

// A keyed curve with cubic Hermite segments: designer-tuned lookups such as level -> cost.
// Plain data so that the data layer can fill it; `keys` must be sorted by time (AddKey keeps them
// sorted, SortKeys repairs loaded data).
struct AnimationCurve {
    enum class WrapMode { Clamp, Loop, PingPong };

    std::vector<Keyframe> keys;
    WrapMode preWrapMode = WrapMode::Clamp;
    WrapMode postWrapMode = WrapMode::Clamp;
    void Reflect(FieldVisitor& v) {
        Field(v, "keys", keys);
        Field(v, "preWrapMode", preWrapMode);
        Field(v, "postWrapMode", postWrapMode);
        if (v.IsLoading()) SortKeys();  // files may list keys in any order
    }

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

    // 0 for an empty curve, the key's value for a single key; outside the keys per the wrap modes.
    float Evaluate(float time) const;
    // Inserts in time order and returns the key's index; -1 (and an error) when a key already has that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    // Number of keys.
    int Length() const { return static_cast<int>(keys.size()); }
    void SortKeys();

    // A straight line from (timeStart, valueStart) to (timeEnd, valueEnd), clamped outside.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
};

}  // namespace bw
