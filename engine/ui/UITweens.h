#pragma once
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace bw {

class RectTransform;
class Graphic;
class Image;
class CanvasGroup;

// Tweens over the interface's own values: anchored positions, alphas, colours and fills. They run, die
// with their targets and are killed like every other tween (see Tweens).
class UITweens {
public:
    static Tween AnchorPos(RectTransform* target, Vector2 to, float duration);
    static Tween Fade(Graphic* target, float alpha, float duration);
    static Tween Fade(CanvasGroup* target, float alpha, float duration);
    static Tween ColorTo(Graphic* target, Color to, float duration);
    static Tween Fill(Image* target, float amount, float duration);
};

}  // namespace bw
