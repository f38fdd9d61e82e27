#pragma once

namespace bw {

// The easing shapes a tween can follow. Each maps progress 0..1 to 0..1 (back and elastic overshoot).
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    // t is clamped to 0..1; the result is 0 at 0 and 1 at 1 for every shape.
    static float Evaluate(Ease ease, float t);
};

}  // namespace bw
