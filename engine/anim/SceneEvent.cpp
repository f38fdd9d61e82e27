#include "engine/anim/SceneEvent.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace bw {

void SceneEventCall::Reflect(FieldVisitor& v) {
    Field(v, "target", target);
    Field(v, "method", method);
}

void SceneEvent::Invoke() const {
    // A copy: a receiver may change the scene, and with it this event's owner.
    const std::vector<SceneEventCall> pending = calls;
    for (const SceneEventCall& call : pending) {
        GameObject* receiver = call.target.Get();
        if (!receiver) continue;
        AnimationEvent e;
        e.function = call.method;
        AnimationEventTarget::Dispatch(receiver, e);
    }
}

}  // namespace bw
