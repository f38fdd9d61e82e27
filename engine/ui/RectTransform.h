#pragma once
#include <array>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace bw {

class Transform;

// The UI box of an object, next to its Transform. The box is placed against the parent's box: anchors
// (fractions of the parent's box) and the pivot (a fraction of this box) say where, the anchored position
// moves the pivot from the anchor point, and sizeDelta adds to the size the anchors span. Moving the
// Transform directly (a tween) moves the anchored position with it.
class RectTransform : public Component {
public:
    // A new object with a RectTransform under `parent` (which may be null).
    static RectTransform* Create(std::string name, Transform* parent = nullptr);

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 min, Vector2 max) {
        anchorMin_ = min;
        anchorMax_ = max;
    }
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 p) { pivot_ = p; }
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 s);
    // Sets the size along one axis whatever the anchors (the layout groups and fitters use it).
    void SetSize(Vector2 size);
    // Both anchors at `anchor`, pivot too: a fixed-size box placed by its anchored position.
    void SetAnchorsAndPivot(Vector2 anchor);
    // Stretches over the whole parent.
    void Stretch();

    // The box in this object's local space: the pivot sits at (0, 0).
    Rect LocalRect() const;
    Vector2 Size() const { return size_; }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> WorldCorners() const;
    // A world (for screen canvases: screen pixel) point into this box's local space.
    Vector2 WorldToLocal(Vector3 world) const;

    // Places this box inside the parent's box (in the parent's local space). The canvas calls it top-down.
    void Resolve(const Rect& parentRect);

    void Reflect(FieldVisitor& v) override;

private:
    Transform* T() const;
    Vector2 AnchorReference(const Rect& parentRect) const;

    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_;
    Vector2 sizeDelta_{100, 100};
    Vector2 size_{100, 100};
    Rect parentRect_;
    bool resolved_ = false;
    Vector2 written_;  // the local position last written, to notice moves made on the Transform
};

}  // namespace bw
