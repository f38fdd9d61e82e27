/*
 * Resizes a rect to its preferred size on the axes that ask for it, leaving the other axis as it
 * is.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace bw {

BW_COMPONENT(ContentSizeFitter);

void ContentSizeFitter::Fit(RectTransform& self) {
    // Returns early so that an unconstrained fitter neither measures its content nor rewrites the
    // size.
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return;
    Vector2 pref = LayoutElement::PreferredSize(self);
    Vector2 size = self.Size();
    if (horizontalFit == FitMode::PreferredSize) size.x = pref.x;
    if (verticalFit == FitMode::PreferredSize) size.y = pref.y;
    self.SetSize(size);
}

void ContentSizeFitter::Reflect(FieldVisitor& v) {
    Field(v, "horizontalFit", horizontalFit);
    Field(v, "verticalFit", verticalFit);
}

}  // namespace bw
