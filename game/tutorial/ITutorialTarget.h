#pragma once
#include "engine/core/Event.h"

namespace bw {
class Component;
class Transform;
}  // namespace bw

namespace Brackwater::Player::Tutorial {

// Something the tutorial guide can point at. The target itself reports when its step is done by raising
// its completion event with itself.
class ITutorialTarget {
public:
    virtual ~ITutorialTarget() = default;

    // Subscribing is the add, resetting the subscription the remove.
    virtual bw::Event<ITutorialTarget*>& OnTutorialCompletedEvent() = 0;
    virtual bw::Transform* TutorialArrowTargetTransform() = 0;
    // True: guided by the hand on the screen; false: by an arrow in the world.
    virtual bool IsUIElement() const = 0;
    // The component that carries the target, so holders can keep a weak handle to it.
    virtual bw::Component* TargetComponent() = 0;
};

}  // namespace Brackwater::Player::Tutorial
