#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEventData.h"

namespace bw {

class Graphic;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// A control the pointer can use: it tints its target graphic (a multiplier on the graphic's own colour)
// and/or scales its object with its state
// (normal, highlighted under the pointer, pressed, disabled). Not interactable when switched off here
// or by a canvas group above it.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool colorTransition = true;
    bool scaleTransition = false;
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.92f;

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool v);
    bool IsInteractable() const;
    void SetTargetGraphic(Graphic* g);
    Graphic* TargetGraphic() const;
    SelectionState State() const;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void LateUpdate() override;
    void Reflect(FieldVisitor& v) override;

protected:
    void ApplyState();

private:
    bool interactable_ = true;
    Ref<Graphic> target_;
    bool hovered_ = false, pressed_ = false;
    Vector3 baseScale_ = Vector3::One();
    bool haveBaseScale_ = false;
    SelectionState shown_ = SelectionState::Normal;
};

}  // namespace bw
