#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace bw {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, BottomToTop = 1 };

// A value between a minimum and a maximum, set by pressing or dragging along the slider's box. The fill
// box stretches from the start to the value, the handle sits at the value. OnValueChanged is raised only
// when the value really changes, and never by SetValueWithoutNotify.
class Slider : public Selectable, public IBeginDragHandler, public IDragHandler {
public:
    Event<float> OnValueChanged;

    float Value() const { return value_; }
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    float MinValue() const { return min_; }
    float MaxValue() const { return max_; }
    // Keeps the value inside the new range (without raising the event when it had to move).
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool v);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    SliderDirection Direction() const { return direction_; }
    void SetDirection(SliderDirection d);
    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void Start() override;
    void Reflect(FieldVisitor& v) override;

private:
    float Clamp(float v) const;
    void Set(float v, bool notify);
    void FromPointer(const PointerEventData& e);
    void UpdateVisuals();

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    SliderDirection direction_ = SliderDirection::LeftToRight;
    Ref<RectTransform> fill_, handle_;
};

}  // namespace bw
