/*
 * Turns anchors, pivot, anchored position and sizeDelta into a size and a local position on the
 * Transform. Resolve does this for a given parent box and remembers that box, so the position and
 * size setters can update at once between layouts. It also remembers the position it wrote, and
 * any difference found later on the Transform is read as a move of the anchored position.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace bw {

BW_COMPONENT(RectTransform);

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
    GameObject* go = GameObject::Create(std::move(name), parent);
    return go->AddComponent<RectTransform>();
}

Transform* RectTransform::T() const {
    return transform();
}

// The point in the parent's space from which the anchored position is measured. With anchors 0 to
// 1, pivot 0.5 and a parent from x = -100 with width 200, it is -100 + 200 * 0.5 = 0.
Vector2 RectTransform::AnchorReference(const Rect& p) const {
    Vector2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
              anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {p.x + p.width * a.x, p.y + p.height * a.y};
}

Vector2 RectTransform::AnchoredPosition() const {
    if (!resolved_) return anchoredPosition_;
    Vector3 lp = T()->LocalPosition();
    // A move made on the Transform since the last layout counts as a move of the anchored position.
    return anchoredPosition_ + Vector2{lp.x - written_.x, lp.y - written_.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    anchoredPosition_ = p;
    if (!resolved_) return;
    Vector2 ref = AnchorReference(parentRect_);
    Vector3 lp = T()->LocalPosition();
    // Recorded together with the Transform write; otherwise AnchoredPosition would count this move
    // a second time.
    written_ = ref + p;
    T()->SetLocalPosition({written_.x, written_.y, lp.z});
}

void RectTransform::SetSizeDelta(Vector2 s) {
    sizeDelta_ = s;
    size_ = {(anchorMax_.x - anchorMin_.x) * parentRect_.width + s.x,
             (anchorMax_.y - anchorMin_.y) * parentRect_.height + s.y};
}

void RectTransform::SetSize(Vector2 size) {
    Vector2 span{(anchorMax_.x - anchorMin_.x) * parentRect_.width,
                 (anchorMax_.y - anchorMin_.y) * parentRect_.height};
    // Inverse of the size formula in Resolve: a width of 150 with anchors spanning a 200 wide
    // parent stores a sizeDelta of -50.
    sizeDelta_ = size - span;
    size_ = size;
}

void RectTransform::SetAnchorsAndPivot(Vector2 anchor) {
    anchorMin_ = anchorMax_ = pivot_ = anchor;
}

// Changes only the inputs; size_ and the Transform keep their old values until the next Resolve.
void RectTransform::Stretch() {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    sizeDelta_ = {0, 0};
    anchoredPosition_ = {0, 0};
}

Rect RectTransform::LocalRect() const {
    return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
    Rect r = LocalRect();
    const Matrix4x4& m = T()->LocalToWorldMatrix();
    return {m.MultiplyPoint3x4({r.x, r.y, 0}), m.MultiplyPoint3x4({r.x, r.y + r.height, 0}),
            m.MultiplyPoint3x4({r.x + r.width, r.y + r.height, 0}),
            m.MultiplyPoint3x4({r.x + r.width, r.y, 0})};
}

Vector2 RectTransform::WorldToLocal(Vector3 world) const {
    Vector3 l = T()->InverseTransformPoint(world);
    return {l.x, l.y};
}

void RectTransform::Resolve(const Rect& parentRect) {
    // Read before written_ is replaced below, or a move made on the Transform since the last
    // layout would be lost.
    Vector2 ap = AnchoredPosition();
    parentRect_ = parentRect;
    size_ = {(anchorMax_.x - anchorMin_.x) * parentRect.width + sizeDelta_.x,
             (anchorMax_.y - anchorMin_.y) * parentRect.height + sizeDelta_.y};
    anchoredPosition_ = ap;
    Vector2 pos = AnchorReference(parentRect) + ap;
    Vector3 lp = T()->LocalPosition();
    if (lp.x != pos.x || lp.y != pos.y) T()->SetLocalPosition({pos.x, pos.y, lp.z});
    written_ = pos;
    resolved_ = true;
}

void RectTransform::Reflect(FieldVisitor& v) {
    Field(v, "anchorMin", anchorMin_);
    Field(v, "anchorMax", anchorMax_);
    Field(v, "pivot", pivot_);
    Field(v, "anchoredPosition", anchoredPosition_);
    Field(v, "sizeDelta", sizeDelta_);
}

}  // namespace bw
