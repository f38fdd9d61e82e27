#include "engine/anim/AnimationClip.h"

namespace bw {
namespace {

// AnimationCurve is core plain data without Reflect; its keys travel as records of this shape.
struct KeyRecord {
    float time = 0, value = 0, inTangent = 0, outTangent = 0;
    void Reflect(FieldVisitor& v) {
        Field(v, "time", time);
        Field(v, "value", value);
        Field(v, "inTangent", inTangent);
        Field(v, "outTangent", outTangent);
    }
};

void ReflectCurve(FieldVisitor& v, AnimationCurve& curve) {
    std::vector<KeyRecord> keys;
    if (!v.IsLoading())
        for (const Keyframe& k : curve.keys) keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    Field(v, "keys", keys);
    Field(v, "preWrapMode", curve.preWrapMode);
    Field(v, "postWrapMode", curve.postWrapMode);
    if (v.IsLoading()) {
        curve.keys.clear();
        for (const KeyRecord& k : keys) curve.keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
        curve.SortKeys();
    }
}

}  // namespace

void ClipCurve::Reflect(FieldVisitor& v) {
    Field(v, "path", path);
    Field(v, "property", property);
    ReflectCurve(v, curve);
}

void AnimationEvent::Reflect(FieldVisitor& v) {
    Field(v, "time", time);
    Field(v, "function", function);
    Field(v, "stringParameter", stringParameter);
    Field(v, "floatParameter", floatParameter);
    Field(v, "intParameter", intParameter);
}

void AnimationClip::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "length", length);
    Field(v, "loop", loop);
    Field(v, "curves", curves);
    Field(v, "events", events);
}

AnimationClip& AnimationClip::Curve(std::string path, ClipProperty property, AnimationCurve curve) {
    curves.push_back({std::move(path), property, std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string function) {
    AnimationEvent e;
    e.time = time;
    e.function = std::move(function);
    events.push_back(std::move(e));
    return *this;
}

}  // namespace bw
