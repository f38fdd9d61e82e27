/*
 * Keeps an on/off flag and its check graphic in step: clicks go through SetIsOn, while Start shows
 * the state the flag already holds.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace bw {

BW_COMPONENT(Toggle);

void Toggle::SetIsOn(bool on) {
    // An unchanged value stops here; otherwise listeners run last and already see the new state.
    if (on == isOn_) return;
    isOn_ = on;
    Show();
    OnValueChanged.Raise(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    Show();
}

void Toggle::SetCheckGraphic(Graphic* g) {
    check_ = g;
    Show();
}

void Toggle::Show() {
    if (Graphic* g = check_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::Start() {
    Selectable::Start();
    Show();
}

void Toggle::Reflect(FieldVisitor& v) {
    Selectable::Reflect(v);
    Field(v, "isOn", isOn_);
    Field(v, "checkGraphic", check_);
}

}  // namespace bw
