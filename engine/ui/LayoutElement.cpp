/*
 * Answers what size layout should give an object and whether to skip it. Both queries are static
 * and also work on objects without a LayoutElement; disabled components have no say.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bw {

BW_COMPONENT(LayoutElement);

Vector2 LayoutElement::PreferredSize(RectTransform& rt) {
    Vector2 size = rt.Size();
    // A group wins over a text on the same object, and measures its own children in turn.
    if (auto* group = rt.GetComponent<LayoutGroup>(); group && group->Enabled()) {
        size = group->PreferredSize(rt);
    } else if (auto* text = rt.GetComponent<Text>(); text && text->Enabled()) {
        size = {text->PreferredWidth(), text->PreferredHeight()};
    }
    if (auto* e = rt.GetComponent<LayoutElement>(); e && e->Enabled()) {
        // Each axis is overridden alone, and zero counts as set: a text of 80 by 20 with a
        // preferred width of 120 gives 120 by 20.
        if (e->preferredWidth >= 0) size.x = e->preferredWidth;
        if (e->preferredHeight >= 0) size.y = e->preferredHeight;
    }
    return size;
}

bool LayoutElement::Ignored(RectTransform& rt) {
    auto* e = rt.GetComponent<LayoutElement>();
    return e && e->Enabled() && e->ignoreLayout;
}

void LayoutElement::Reflect(FieldVisitor& v) {
    Field(v, "preferredWidth", preferredWidth);
    Field(v, "preferredHeight", preferredHeight);
    Field(v, "ignoreLayout", ignoreLayout);
}

}  // namespace bw
