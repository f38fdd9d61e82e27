#pragma once
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Reflect.h"

namespace bw {

// Which value of a child a curve drives: its transform's local values (rotations keyed as Euler angles in
// degrees), or, for interface objects, the active flag (on above 0.5), a canvas group's alpha, the
// first graphic's colour and the rect transform's size.
enum class ClipProperty {
    PositionX,
    PositionY,
    PositionZ,
    EulerX,
    EulerY,
    EulerZ,
    ScaleX,
    ScaleY,
    ScaleZ,
    Active,
    CanvasGroupAlpha,
    ColorR,
    ColorG,
    ColorB,
    ColorA,
    SizeX,
    SizeY,
};
inline constexpr int kClipPropertyCount = 17;

// One curve on one child, found by its path below the animated object ("" is the object itself).
struct ClipCurve {
    std::string path;
    ClipProperty property = ClipProperty::PositionX;
    AnimationCurve curve;
    void Reflect(FieldVisitor& v);
};

// A named call at a time of the clip, sent to the animated object's components (AnimationEventTarget).
struct AnimationEvent {
    float time = 0;
    std::string function;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
    void Reflect(FieldVisitor& v);
};

// Curves over the children of a character made of primitives, plus events. Plain data: built from code
// or loaded by the data layer.
struct AnimationClip {
    std::string name;
    float length = 1;  // seconds; one pass
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;

    void Reflect(FieldVisitor& v);

    // Builder helpers for code-made clips.
    AnimationClip& Curve(std::string path, ClipProperty property, AnimationCurve curve);
    AnimationClip& Event(float time, std::string function);
};

}  // namespace bw
