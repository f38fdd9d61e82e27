/*
 * Supplies the steps concrete groups share: LayoutChildren picks the children to lay out, in
 * hierarchy order, and Place puts each one in its box.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace bw {

std::vector<RectTransform*> LayoutGroup::LayoutChildren(RectTransform& self) const {
    std::vector<RectTransform*> out;
    for (Transform* c : self.transform()->Children()) {
        if (!c->gameObject()->ActiveSelf()) continue;
        auto* rt = c->gameObject()->GetComponent<RectTransform>();
        if (rt && !LayoutElement::Ignored(*rt)) out.push_back(rt);
    }
    return out;
}

// Overwrites the child's anchors, size and position but keeps its pivot. Since y grows upwards,
// the offset is negated: a 100 by 40 child at (10, 20) with a centred pivot is anchored at (60,
// -40).
void LayoutGroup::Place(RectTransform& self, RectTransform& child, float x, float y, Vector2 size) {
    child.SetAnchors({0, 1}, {0, 1});
    child.SetSizeDelta(size);
    Vector2 pv = child.Pivot();
    child.SetAnchoredPosition({x + pv.x * size.x, -(y + (1 - pv.y) * size.y)});
    Rect r = self.LocalRect();
    child.Resolve(r);
}

void LayoutGroup::Reflect(FieldVisitor& v) {
    Field(v, "padding", padding);
    Field(v, "childAlignment", childAlignment);
}

}  // namespace bw
