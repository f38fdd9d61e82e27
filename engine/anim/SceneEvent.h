#pragma once
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace bw {

class FieldVisitor;
class GameObject;

// One call of a scene event: the method `method` of the object `target`, reached the way an animation
// event reaches it (a method its AnimationEventTarget components registered under that name).
struct SceneEventCall {
    Ref<GameObject> target;
    std::string method;
    void Reflect(FieldVisitor& v);
};

// An event whose receivers the scene data names, so a scene wires its own reactions (a win's confetti)
// without the raising code knowing them. Calls run in order; a call whose object is gone is skipped, one
// whose object has no such method is logged.
struct SceneEvent {
    std::vector<SceneEventCall> calls;
    void Invoke() const;
};

}  // namespace bw
