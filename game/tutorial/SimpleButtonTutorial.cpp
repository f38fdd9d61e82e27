/*
 * Raises the completion event with this component as its argument, either on a click of the button
 * beside it or when another control calls OnAdditionalCallback.
 */
#include "game/tutorial/SimpleButtonTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/ui/Button.h"

namespace Brackwater::Player::Tutorial {

BW_COMPONENT_NAMED(Brackwater::Player::Tutorial::SimpleButtonTutorial, SimpleButtonTutorial);

void SimpleButtonTutorial::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "overrideTargetTransform", overrideTargetTransform);
}

void SimpleButtonTutorial::Awake() {
    if (auto* button = GetComponent<bw::Button>())
        click_ = button->OnClick.Subscribe([this] { OnTutorialCompleted.Raise(this); });
}

void SimpleButtonTutorial::OnAdditionalCallback() {
    // Other controls may call this late, so a component without an object or already marked for
    // destruction stays silent.
    if (IsDestroyRequested() || !gameObject()) return;
    OnTutorialCompleted.Raise(this);
}

bw::Transform* SimpleButtonTutorial::TutorialArrowTargetTransform() {
    if (bw::Transform* t = overrideTargetTransform.Get()) return t;
    return transform();
}

}  // namespace Brackwater::Player::Tutorial
