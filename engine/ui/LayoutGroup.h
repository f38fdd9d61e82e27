#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace bw {

class RectTransform;

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    void Reflect(FieldVisitor& v) {
        Field(v, "left", left);
        Field(v, "right", right);
        Field(v, "top", top);
        Field(v, "bottom", bottom);
    }
};

// Places the active children of its object (those not ignoring layout) each layout pass. The children's
// anchors and pivots become the top-left corner: the group owns their placement.
class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    virtual void Arrange(RectTransform& self) = 0;
    virtual Vector2 PreferredSize(RectTransform& self) = 0;

    void Reflect(FieldVisitor& v) override;

protected:
    std::vector<RectTransform*> LayoutChildren(RectTransform& self) const;
    // Puts a child's top-left corner at (x, y) below the parent's top-left, with the given size.
    static void Place(RectTransform& self, RectTransform& child, float x, float y, Vector2 size);
    float AlignX() const { return static_cast<float>(static_cast<int>(childAlignment) % 3) * 0.5f; }
    float AlignY() const {
        const int row = static_cast<int>(childAlignment) / 3;  // the alignments run in rows of three
        return static_cast<float>(row) * 0.5f;
    }
};

}  // namespace bw
