/*
 * Turns presses and drags along a box into a number and shows that number by moving the anchors of
 * two optional rects. A pointer position becomes a fraction of the box, then a value, and ends in
 * Set, where the setters meet too. Set limits the value, redraws and decides whether listeners
 * hear of it.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"

namespace bw {

BW_COMPONENT(Slider);

float Slider::Clamp(float v) const {
    v = Mathf::Clamp(v, min_, max_);
    return wholeNumbers_ ? Mathf::Round(v) : v;
}

// Non-finite input is refused, so NaN never reaches the comparison below or the anchors.
void Slider::Set(float v, bool notify) {
    if (!std::isfinite(v)) {
        Log::Error("Slider: the value must be a finite number");
        return;
    }
    float c = Clamp(v);
    // An unchanged value still redraws, because the range may have moved around it: 5 in 0..10
    // sits at 0.5, but in 0..20 at 0.25.
    if (c == value_) {
        UpdateVisuals();
        return;
    }
    value_ = c;
    UpdateVisuals();
    if (notify) OnValueChanged.Raise(value_);
}

void Slider::SetValue(float v) {
    Set(v, true);
}
void Slider::SetValueWithoutNotify(float v) {
    Set(v, false);
}

void Slider::SetRange(float min, float max) {
    // Written as a negated test so that a NaN bound is refused as well.
    if (!(min <= max)) {
        Log::Error("Slider.SetRange: the minimum must not exceed the maximum");
        return;
    }
    min_ = min;
    max_ = max;
    // Limits the current value again: 8 becomes 5 when the range shrinks to 0..5.
    Set(value_, false);
}

void Slider::SetWholeNumbers(bool v) {
    wholeNumbers_ = v;
    Set(value_, false);
}

// A range of zero length gives 0 instead of dividing by zero.
float Slider::NormalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}
void Slider::SetNormalizedValue(float t) {
    SetValue(min_ + (max_ - min_) * Mathf::Clamp01(t));
}

void Slider::SetDirection(SliderDirection d) {
    direction_ = d;
    UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float t = NormalizedValue();
    bool vertical = direction_ == SliderDirection::BottomToTop;
    if (RectTransform* f = fill_.Get()) {
        f->SetAnchors({0, 0}, vertical ? Vector2{1, t} : Vector2{t, 1});
        f->SetSizeDelta({0, 0});
        f->SetAnchoredPosition({0, 0});
    }
    if (RectTransform* h = handle_.Get()) {
        Vector2 a = vertical ? Vector2{0.5f, t} : Vector2{t, 0.5f};
        h->SetAnchors(a, a);
        h->SetAnchoredPosition({0, 0});
    }
}

void Slider::FromPointer(const PointerEventData& e) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vector2 local = rt->WorldToLocal({e.position.x, e.position.y, 0});
    Rect r = rt->LocalRect();
    // With a left edge at -100 and a width of 200, a pointer at local x 50 gives 0.75. Positions
    // beyond the box are clamped later, so a drag past the end holds the end value.
    float t = direction_ == SliderDirection::BottomToTop ? (r.height > 0 ? (local.y - r.y) / r.height : 0)
                                                         : (r.width > 0 ? (local.x - r.x) / r.width : 0);
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) FromPointer(e);
}
// Empty because the press has already set the value and further movement arrives in OnDrag.
void Slider::OnBeginDrag(PointerEventData&) {}
void Slider::OnDrag(PointerEventData& e) {
    if (IsInteractable()) FromPointer(e);
}

void Slider::Start() {
    Selectable::Start();
    // Reflect leaves the rects alone, so loaded values are first shown here.
    UpdateVisuals();
}

void Slider::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    Field(v, "minValue", min_);
    Field(v, "maxValue", max_);
    Field(v, "value", value_);
    Field(v, "wholeNumbers", wholeNumbers_);
    Field(v, "direction", direction_);
    Field(v, "fillRect", fill_);
    Field(v, "handleRect", handle_);
}

}  // namespace bw
