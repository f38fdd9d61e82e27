#pragma once
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace bw {

// An on/off switch. Its check graphic shows while it is on. OnValueChanged is raised only when the value
// really changes, and never by SetIsOnWithoutNotify (screens refreshing from settings use that).
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Event<bool> OnValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetCheckGraphic(Graphic* g);

    void OnPointerClick(PointerEventData& e) override;
    void Start() override;
    void Reflect(FieldVisitor& v) override;

private:
    void Show();
    bool isOn_ = false;
    Ref<Graphic> check_;
};

}  // namespace bw
