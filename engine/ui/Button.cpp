/*
 * Raises OnClick for a pointer click, but only while interactable.
 */
#include "engine/ui/Button.h"

namespace bw {

BW_COMPONENT(Button);

void Button::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) OnClick.Raise();
}

}  // namespace bw
