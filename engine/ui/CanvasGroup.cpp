/*
 * Clamps alpha to 0..1 when set from code, and exposes the group's three settings as named fields.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Mathf.h"

namespace bw {

BW_COMPONENT(CanvasGroup);

void CanvasGroup::SetAlpha(float a) {
    alpha_ = Mathf::Clamp01(a);
}

void CanvasGroup::Reflect(FieldVisitor& v) {
    Field(v, "alpha", alpha_);
    Field(v, "interactable", interactable_);
    Field(v, "blocksRaycasts", blocksRaycasts_);
}

}  // namespace bw
