/*
 * Lets a field visitor walk clips and their parts, and builds clips in code through chained calls.
 * Curves and events are appended in call order, neither sorted by time nor checked against the
 * clip's length.
 */
#include "engine/anim/AnimationClip.h"

namespace bw {

void ClipCurve::Reflect(FieldVisitor& v) {
    Field(v, "path", path);
    Field(v, "property", property);
    Field(v, "curve", curve);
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

// The string, float and int parameters keep their defaults; set them on the last entry of events
// when the call needs them.
AnimationClip& AnimationClip::Event(float time, std::string function) {
    AnimationEvent e;
    e.time = time;
    e.function = std::move(function);
    events.push_back(std::move(e));
    return *this;
}

}  // namespace bw
