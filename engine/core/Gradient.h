#pragma once
#include <vector>
#include "engine/core/Reflect.h"

#include "engine/core/Math.h"

namespace bw {

struct GradientColorKey {
    Color color;
    float time = 0;  // 0..1
    void Reflect(FieldVisitor& v) {
        Field(v, "color", color);
        Field(v, "time", time);
    }
};

struct GradientAlphaKey {
    float alpha = 1;
    float time = 0;  // 0..1
    void Reflect(FieldVisitor& v) {
        Field(v, "alpha", alpha);
        Field(v, "time", time);
    }
};

// A colour ramp over [0, 1] from colour keys and separate alpha keys. Plain data for the data layer;
// keys must be sorted by time (SortKeys repairs loaded data).
struct Gradient {
    // Blend interpolates between neighbouring keys. Fixed is a step table: the first key whose time is
    // greater than t, else the last key (the loot tables read bands this way).
    enum class Mode { Blend, Fixed };

    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    Mode mode = Mode::Blend;
    void Reflect(FieldVisitor& v) {
        Field(v, "colorKeys", colorKeys);
        Field(v, "alphaKeys", alphaKeys);
        Field(v, "mode", mode);
    }

    // No colour keys reads as white, no alpha keys as opaque; t is clamped to [0, 1].
    Color Evaluate(float t) const;
    void SortKeys();
};

}  // namespace bw
