#pragma once
#include <string>

#include "engine/anim/AnimationEventTarget.h"
#include "engine/core/Component.h"
#include "game/core/IPooledObject.h"

namespace bw {
class Animator;
}

// A pooled effect that replays one animator state each time it is handed out and goes back to its pool
// when that state's end event arrives.
class ResourceManagedAnimatedObject : public bw::Component,
                                      public IPooledObject,
                                      public bw::AnimationEventTarget {
public:
    bw::Ref<bw::Animator> anim;
    std::string BaseAnimationStateName;

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void OnObjectSpawn() override;
    void OnAnimationCompleted();
};
