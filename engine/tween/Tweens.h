#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace bw {

class Transform;

// Creates and runs every tween. Tweens update once a frame after LateUpdate; a tween with a target dies
// quietly with it. Each tween starts from the value its target has when its delay ends.
class Tweens {
public:
    // Room kept ready so that a busy level start allocates nothing; more still works (with a warning).
    static void SetCapacity(int tweens, int sequences);
    static int TweenCapacity();
    static int SequenceCapacity();
    // Tweens and sequences alive, nested ones included.
    static int ActiveCount();

    static Tween Move(Transform* target, Vector3 to, float duration);
    static Tween LocalMove(Transform* target, Vector3 to, float duration);
    // Moves to `to` while hopping `numJumps` times `power` units above the straight path.
    static Tween Jump(Transform* target, Vector3 to, float power, int numJumps, float duration);
    static Tween Rotate(Transform* target, Vector3 eulerDegrees, float duration);
    static Tween LocalRotate(Transform* target, Vector3 eulerDegrees, float duration);
    static Tween Scale(Transform* target, Vector3 to, float duration);
    static Tween Scale(Transform* target, float to, float duration);
    // Any float. With a target object the tween dies with it; without one the caller keeps the
    // getter's and setter's captures alive or kills the tween.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration, const Object* target = nullptr);

    static Sequence NewSequence();

    // Kills every tween of this target (of a game object: also those of its components); returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);

    // The frame's step (the engine hook calls it; benchmarks call it directly).
    static void Update(float deltaTime, float unscaledDeltaTime);
    // Kills everything without callbacks and restores the default capacities (tests).
    static void Reset();
};

}  // namespace bw
