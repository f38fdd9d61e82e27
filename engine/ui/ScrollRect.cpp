/*
 * Scrolls by changing the content's anchored position, with all limits checked in the viewport's
 * local space. Dragging, gliding and setting the normalized position all go through MoveContent,
 * which clamps, stops the blocked axis and raises the event. LateUpdate measures velocity while a
 * drag lasts and spends it after release.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace bw {

BW_COMPONENT(ScrollRect);

void ScrollRect::SetContent(RectTransform* c) {
    content_ = c;
}
void ScrollRect::SetViewport(RectTransform* v) {
    viewport_ = v;
}
RectTransform* ScrollRect::Content() const {
    return content_.Get();
}
RectTransform* ScrollRect::Viewport() const {
    RectTransform* v = viewport_.Get();
    return v ? v : GetComponent<RectTransform>();
}

namespace {
// Takes the min and max over all four corners, so scaled or rotated content still gives a proper
// box.
void ContentBounds(const RectTransform& content, const RectTransform& view, Vector2& mn, Vector2& mx) {
    auto c = content.WorldCorners();
    mn = mx = view.WorldToLocal(c[0]);
    for (const Vector3& w : c) {
        Vector2 p = view.WorldToLocal(w);
        mn = {std::fmin(mn.x, p.x), std::fmin(mn.y, p.y)};
        mx = {std::fmax(mx.x, p.x), std::fmax(mx.y, p.y)};
    }
}

// The shift that brings one axis back inside its limits. For a view of 0 to 100, content at 20 to
// 220 gives -20 and content at -150 to 50 gives 50. Content that fits is aligned to one edge: the
// top vertically, the left horizontally.
float AxisFix(float cmin, float cmax, float vmin, float vmax, bool alignMax) {
    if (cmax - cmin <= vmax - vmin) return alignMax ? vmax - cmax : vmin - cmin;
    if (cmin > vmin) return vmin - cmin;
    if (cmax < vmax) return vmax - cmax;
    return 0;
}
}  // namespace

Vector2 ScrollRect::Overshoot() const {
    RectTransform *c = Content(), *v = Viewport();
    if (!c || !v) return {};
    Vector2 mn, mx;
    ContentBounds(*c, *v, mn, mx);
    Rect view = v->LocalRect();
    Vector2 fix;
    if (horizontal) fix.x = AxisFix(mn.x, mx.x, view.x, view.x + view.width, false);
    if (vertical) fix.y = AxisFix(mn.y, mx.y, view.y, view.y + view.height, true);
    return fix;
}

void ScrollRect::MoveContent(Vector2 anchored) {
    RectTransform* c = Content();
    if (!c) return;
    Vector2 old = c->AnchoredPosition();
    if (!horizontal) anchored.x = old.x;
    if (!vertical) anchored.y = old.y;
    // Moved first and corrected after, because Overshoot measures the content where it currently
    // stands.
    c->SetAnchoredPosition(anchored);
    Vector2 fix = Overshoot();
    if (fix != Vector2{}) {
        c->SetAnchoredPosition(anchored + fix);
        if (fix.x != 0) velocity_.x = 0;
        if (fix.y != 0) velocity_.y = 0;
    }
    // Compared after clamping, so pushing against an edge raises no event.
    if (c->AnchoredPosition() != old) OnValueChanged.Raise(c->AnchoredPosition());
}

float ScrollRect::VerticalNormalizedPosition() const {
    RectTransform *c = Content(), *v = Viewport();
    if (!c || !v) return 1;
    Vector2 mn, mx;
    ContentBounds(*c, *v, mn, mx);
    Rect view = v->LocalRect();
    float range = (mx.y - mn.y) - view.height;
    if (range <= 0) return 1;
    // With a view from -50 to 50 and content 300 high, range is 200. At the top the content's
    // bottom is at -250, giving 200 / 200 = 1; at the bottom it is at -50, giving 0.
    return Mathf::Clamp01((view.y - mn.y) / range);
}

void ScrollRect::SetVerticalNormalizedPosition(float t) {
    RectTransform *c = Content(), *v = Viewport();
    if (!c || !v) return;
    Vector2 mn, mx;
    ContentBounds(*c, *v, mn, mx);
    Rect view = v->LocalRect();
    float range = (mx.y - mn.y) - view.height;
    if (range <= 0) return;
    float target = view.y - Mathf::Clamp01(t) * range;  // where the content's bottom should be
    MoveContent(c->AnchoredPosition() + Vector2{0, target - mn.y});
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    RectTransform *c = Content(), *v = Viewport();
    if (!c || !v) return;
    dragging_ = true;
    velocity_ = {};
    startContent_ = c->AnchoredPosition();
    // From where the finger went down, so the content stays under it after the drag threshold.
    startPointer_ = v->WorldToLocal({e.pressPosition.x, e.pressPosition.y, 0});
    lastPosition_ = startContent_;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    RectTransform* v = Viewport();
    if (!dragging_ || !v) return;
    Vector2 p = v->WorldToLocal({e.position.x, e.position.y, 0});
    // Computed from the start of the drag rather than added up per event, so clamping causes no
    // drift between finger and content.
    MoveContent(startContent_ + (p - startPointer_));
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    // velocity_ is kept, since LateUpdate glides on it from here.
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = Content();
    if (!c) return;
    float dt = Time::UnscaledDeltaTime();
    if (dt <= 0) return;
    if (dragging_) {
        // Velocity of the last frames of the drag, eased so one jittery frame does not fling the list.
        Vector2 now = c->AnchoredPosition();
        // Each frame moves halfway to the measured speed: from rest, 10 units in 0.02 s measures
        // 500 and stores 250. Holding still halves it each frame, so a pause before release
        // weakens the glide.
        velocity_ = Vector2::LerpUnclamped(velocity_, (now - lastPosition_) / dt, 0.5f);
        lastPosition_ = now;
        return;
    }
    if (!inertia || velocity_ == Vector2{}) return;
    // The power of dt makes the slowdown independent of frame rate: at 0.135, half a second leaves
    // about 37% of the speed.
    velocity_ *= std::pow(decelerationRate, dt);
    // Exponential decay never reaches zero by itself, so very slow movement is cut off here.
    if (velocity_.Magnitude() < 1.0f) velocity_ = {};
    MoveContent(c->AnchoredPosition() + velocity_ * dt);
}

void ScrollRect::Reflect(FieldVisitor& v) {
    Field(v, "content", content_);
    Field(v, "viewport", viewport_);
    Field(v, "horizontal", horizontal);
    Field(v, "vertical", vertical);
    Field(v, "inertia", inertia);
    Field(v, "decelerationRate", decelerationRate);
}

}  // namespace bw
