#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace bw {

class RectTransform;
class UIMesh;

// Anything a canvas draws: a colour, a box (its RectTransform) and whether the pointer can hit it.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // A multiplier on top of the colour, owned by the control that shows its state through this graphic.
    Color Tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }
    RectTransform* rectTransform() const;

    // Triangles in the box's local space (the pivot at the origin).
    virtual void PopulateMesh(UIMesh& mesh) const = 0;
    // Called once per layout pass before anything reads sizes (text lays itself out here).
    virtual void UpdateGeometry() {}

    void Awake() override;
    void Reflect(FieldVisitor& v) override;

protected:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace bw
