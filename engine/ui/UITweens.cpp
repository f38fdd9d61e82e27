/*
 * Builds tweens for UI values out of a getter, a setter, an interpolation and a distance function,
 * all handed to MakeLerp. Every method first passes its target, duration and the finiteness of its
 * end value to CheckTarget, and returns an empty Tween if that refuses.
 */
#include "engine/ui/UITweens.h"

#include <cmath>

#include "engine/tween/TweenRecords.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace bw {

using namespace detail::tweens;

namespace {
// A NaN or infinite end value would spread into every interpolated step, so each component is
// tested.
bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
bool Finite(Color c) {
    return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}
}  // namespace

Tween UITweens::AnchorPos(RectTransform* t, Vector2 to, float duration) {
    if (!CheckTarget(t, "AnchorPos", duration, Finite(to))) return {};
    // The lambdas hold the bare target pointer, so the tween must not call them once the target is
    // gone. Unclamped interpolation lets an ease overshoot the end value.
    return MakeLerp(
        t, to, duration, [t] { return t->AnchoredPosition(); }, [t](Vector2 v) { t->SetAnchoredPosition(v); },
        [](Vector2 a, Vector2 b, float e) { return Vector2::LerpUnclamped(a, b, e); },
        [](Vector2 a, Vector2 b) { return Vector2::Distance(a, b); });
}
// Each step reads the current colour and replaces only its alpha, so red, green and blue can
// change meanwhile without being overwritten.
Tween UITweens::Fade(Graphic* g, float alpha, float duration) {
    if (!CheckTarget(g, "Fade", duration, Finite(alpha))) return {};
    return MakeLerp(
        g, alpha, duration, [g] { return g->GetColor().a; },
        [g](float a) { g->SetColor(g->GetColor().WithAlpha(a)); }, LerpF, DistF);
}
Tween UITweens::Fade(CanvasGroup* cg, float alpha, float duration) {
    if (!CheckTarget(cg, "Fade", duration, Finite(alpha))) return {};
    return MakeLerp(
        cg, alpha, duration, [cg] { return cg->Alpha(); }, [cg](float a) { cg->SetAlpha(a); }, LerpF, DistF);
}
Tween UITweens::ColorTo(Graphic* g, Color to, float duration) {
    if (!CheckTarget(g, "ColorTo", duration, Finite(to))) return {};
    return MakeLerp(
        g, to, duration, [g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); },
        [](Color a, Color b, float e) { return Color::LerpUnclamped(a, b, e); },
        [](Color a, Color b) {
            // Distance over all four channels: transparent black to opaque white is the square
            // root of 4, which is 2.
            Color d = b - a;
            return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
        });
}
Tween UITweens::Fill(Image* img, float amount, float duration) {
    if (!CheckTarget(img, "Fill", duration, Finite(amount))) return {};
    return MakeLerp(
        img, amount, duration, [img] { return img->FillAmount(); }, [img](float v) { img->SetFillAmount(v); },
        LerpF, DistF);
}

}  // namespace bw
