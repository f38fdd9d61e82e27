/*
 * Lays children out one after another in a row or a column. The same code serves both: "along" is
 * the direction of the line and "across" the other one, chosen by vertical_. PreferredSize only
 * measures, while Arrange first settles all sizes, then shares out spare room, and last walks a
 * cursor along the line, calling Place for each child.
 */
#include "engine/ui/LinearLayoutGroup.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace bw {

namespace {
float Along(Vector2 v, bool vertical) {
    return vertical ? v.y : v.x;
}
float Across(Vector2 v, bool vertical) {
    return vertical ? v.x : v.y;
}
}  // namespace

// Sums the children along the line and takes the largest across it.
Vector2 LinearLayoutGroup::PreferredSize(RectTransform& self) {
    float along = 0, across = 0;
    auto children = LayoutChildren(self);
    for (RectTransform* c : children) {
        Vector2 p = LayoutElement::PreferredSize(*c);
        along += Along(p, vertical_);
        across = std::fmax(across, Across(p, vertical_));
    }
    // The check matters because size() is unsigned: with no children, minus one would wrap to a
    // huge number.
    if (!children.empty()) along += spacing * static_cast<float>(children.size() - 1);
    Vector2 size = vertical_ ? Vector2{across, along} : Vector2{along, across};
    return {size.x + padding.left + padding.right, size.y + padding.top + padding.bottom};
}

void LinearLayoutGroup::Arrange(RectTransform& self) {
    auto children = LayoutChildren(self);
    if (children.empty()) return;
    Vector2 box = self.Size();
    float innerAlong =
        vertical_ ? box.y - padding.top - padding.bottom : box.x - padding.left - padding.right;
    float innerAcross =
        vertical_ ? box.x - padding.left - padding.right : box.y - padding.top - padding.bottom;
    bool controlAlong = vertical_ ? childControlHeight : childControlWidth;
    bool controlAcross = vertical_ ? childControlWidth : childControlHeight;
    bool expandAlong = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    bool expandAcross = vertical_ ? childForceExpandWidth : childForceExpandHeight;

    std::vector<Vector2> sizes;
    float total = spacing * static_cast<float>(children.size() - 1);
    for (RectTransform* c : children) {
        Vector2 s = controlAlong || controlAcross ? LayoutElement::PreferredSize(*c) : c->Size();
        // An axis the group does not control keeps the child's current size, even when the other
        // axis uses the preferred one.
        if (!controlAlong) (vertical_ ? s.y : s.x) = Along(c->Size(), vertical_);
        if (!controlAcross) (vertical_ ? s.x : s.y) = Across(c->Size(), vertical_);
        // Expanding across sets the full inner size, also when the child prefers more.
        if (controlAcross && expandAcross) (vertical_ ? s.x : s.y) = innerAcross;
        sizes.push_back(s);
        total += Along(s, vertical_);
    }
    // Only spare room is shared out; children that are too long together are not shrunk. Three of
    // 50 with gaps of 10 take 170 of 300, so each grows by 130 / 3.
    float extra = innerAlong - total;
    if (controlAlong && expandAlong && extra > 0) {
        float share = extra / static_cast<float>(children.size());
        for (Vector2& s : sizes) (vertical_ ? s.y : s.x) += share;
        // The line now fills the box, which makes the cursor start at zero whatever the alignment.
        total = innerAlong;
    }
    float alignAlong = vertical_ ? AlignY() : AlignX();
    float alignAcross = vertical_ ? AlignX() : AlignY();
    // Without expansion, the same 170 in 300 start at 65 when centred. If the children overflow,
    // the start is negative and they stick out on both sides.
    float cursor = (innerAlong - total) * alignAlong;
    for (std::size_t i = 0; i < children.size(); ++i) {
        Vector2 s = sizes[i];
        // Worked out per child, so children of different sizes each align on their own.
        float offAcross = (innerAcross - Across(s, vertical_)) * alignAcross;
        float x = padding.left + (vertical_ ? offAcross : cursor);
        float y = padding.top + (vertical_ ? cursor : offAcross);
        Place(self, *children[i], x, y, s);
        cursor += Along(s, vertical_) + spacing;
    }
}

void LinearLayoutGroup::Reflect(FieldVisitor& v) {
    LayoutGroup::Reflect(v);
    Field(v, "spacing", spacing);
    Field(v, "childControlWidth", childControlWidth);
    Field(v, "childControlHeight", childControlHeight);
    Field(v, "childForceExpandWidth", childForceExpandWidth);
    Field(v, "childForceExpandHeight", childForceExpandHeight);
}

}  // namespace bw
