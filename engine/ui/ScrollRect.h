#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

namespace bw {

class RectTransform;

// A scroll view: dragging moves the content box inside the viewport box (clamped so the content always
// covers the viewport, or stays at the top-left when it is smaller), and the content glides on after
// release, slowing down by `decelerationRate` per second. Put a RectMask on the viewport to clip.
class ScrollRect : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;
    Event<Vector2> OnValueChanged;  // the content's anchored position

    void SetContent(RectTransform* content);
    void SetViewport(RectTransform* viewport);
    RectTransform* Content() const;
    RectTransform* Viewport() const;
    Vector2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    // 1 at the top, 0 at the bottom; 1 when the content fits.
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void Reflect(FieldVisitor& v) override;

private:
    // How far the content must move to be back inside its limits.
    Vector2 Overshoot() const;
    void MoveContent(Vector2 anchored);

    Ref<RectTransform> content_, viewport_;
    bool dragging_ = false;
    Vector2 startContent_, startPointer_, velocity_, lastPosition_;
};

}  // namespace bw
