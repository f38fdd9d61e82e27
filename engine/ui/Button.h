/*
 * Declares a selectable that takes pointer clicks and passes them to subscribers.
 */
#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace bw {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> OnClick;
    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace bw
