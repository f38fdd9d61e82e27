/*
 * Tracks press and hover from pointer events and shows the resulting state as a tint on the target
 * graphic and a scale on its own Transform. Handlers and setters change a flag and then call
 * ApplyState, which records the state it showed. LateUpdate compares that record with the current
 * state to catch changes that came without a call.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"

namespace bw {

void Selectable::SetInteractable(bool v) {
    interactable_ = v;
    // Dropped so that enabling the control again does not bring it back pressed.
    if (!v) pressed_ = false;
    ApplyState();
}

bool Selectable::IsInteractable() const {
    return interactable_ && UISystem::GroupsAllowInteraction(*this);
}

void Selectable::SetTargetGraphic(Graphic* g) {
    target_ = g;
    ApplyState();
}
Graphic* Selectable::TargetGraphic() const {
    return target_.Get();
}

// The order is the priority: disabled hides a press, and a press hides the hover.
SelectionState Selectable::State() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    if (pressed_) return SelectionState::Pressed;
    if (hovered_) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::ApplyState() {
    SelectionState s = State();
    shown_ = s;
    if (colorTransition) {
        if (Graphic* g = target_.Get()) {
            Color c = s == SelectionState::Disabled      ? disabledColor
                      : s == SelectionState::Pressed     ? pressedColor
                      : s == SelectionState::Highlighted ? highlightedColor
                                                         : normalColor;
            g->SetTint(c);
        }
    }
    if (scaleTransition && gameObject()) {
        // Taken once, the first time the scale transition applies. Pressing always scales from
        // this value, so repeated presses do not shrink the object further, and a scale set on the
        // Transform later is overwritten at the next state change.
        if (!haveBaseScale_) {
            baseScale_ = transform()->LocalScale();
            haveBaseScale_ = true;
        }
        transform()->SetLocalScale(s == SelectionState::Pressed ? baseScale_ * pressedScale : baseScale_);
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    ApplyState();
}
void Selectable::OnPointerUp(PointerEventData&) {
    // Not tied to interactability, unlike the press, so a control disabled in mid-press still lets
    // go.
    pressed_ = false;
    ApplyState();
}
void Selectable::OnPointerEnter(PointerEventData&) {
    // Recorded even while disabled, so a control enabled under the pointer shows as highlighted.
    hovered_ = true;
    ApplyState();
}
void Selectable::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyState();
}

void Selectable::Awake() {
    // A graphic assigned earlier is kept; otherwise one on the same object is used.
    if (!target_) target_ = GetComponent<Graphic>();
}
// Not at enable: the fields are usually set right after the component is added.
void Selectable::Start() {
    ApplyState();
}
void Selectable::OnDisable() {
    pressed_ = hovered_ = false;
    // Puts the scale back directly, without ApplyState, so the tint and shown_ keep their last
    // values.
    if (scaleTransition && haveBaseScale_) transform()->SetLocalScale(baseScale_);
}

// A canvas group above may change interactability at any time: follow it.
void Selectable::LateUpdate() {
    if (State() != shown_) ApplyState();
}

void Selectable::Reflect(FieldVisitor& v) {
    Field(v, "interactable", interactable_);
    Field(v, "targetGraphic", target_);
    Field(v, "colorTransition", colorTransition);
    Field(v, "scaleTransition", scaleTransition);
    Field(v, "normalColor", normalColor);
    Field(v, "highlightedColor", highlightedColor);
    Field(v, "pressedColor", pressedColor);
    Field(v, "disabledColor", disabledColor);
    Field(v, "pressedScale", pressedScale);
}

}  // namespace bw
