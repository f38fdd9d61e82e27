#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/tutorial/ITutorialTarget.h"

namespace Brackwater::Player::Tutorial {

// Turns the UI button on its object into a tutorial target: its click completes the step. Scripts add
// it at run time and never remove it.
class SimpleButtonTutorial : public bw::Component, public ITutorialTarget {
public:
    bw::Event<ITutorialTarget*> OnTutorialCompleted;
    bw::Ref<bw::Transform> overrideTargetTransform;

    // For other controls' events (a toggle, a selection callback); the arguments are ignored.
    void OnAdditionalCallback();
    void OnAdditionalCallback(bool status) {
        if (status) OnAdditionalCallback();
    }
    void OnAdditionalCallback(const void*) { OnAdditionalCallback(); }
    void OnAdditionalCallback(const void*, const void*) { OnAdditionalCallback(); }

    bw::Event<ITutorialTarget*>& OnTutorialCompletedEvent() override { return OnTutorialCompleted; }
    bw::Transform* TutorialArrowTargetTransform() override;
    bool IsUIElement() const override { return true; }
    bw::Component* TargetComponent() override { return this; }

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;

private:
    bw::Subscription click_;
};

}  // namespace Brackwater::Player::Tutorial
