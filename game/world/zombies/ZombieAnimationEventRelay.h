#pragma once
#include "engine/anim/AnimationEventTarget.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Brackwater::Zombies {

class ZombieAnimationController;

// Sits on the zombie's model, where its animator sends the clip events, and hands the three zombie events
// to the animation part on the zombie's root.
class ZombieAnimationEventRelay : public bw::Component, public bw::AnimationEventTarget {
public:
    void Bind(ZombieAnimationController* animation);

private:
    bw::Ref<ZombieAnimationController> animation_;
};

}  // namespace Brackwater::Zombies
