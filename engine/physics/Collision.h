#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace bw {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;  // points from the other collider into this one
    float separation = 0;
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision callback receives, seen from the receiving side: the other collider and its body.
// Pointers are valid for the duration of the call only.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other body, null for a static collider
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // The other body's velocity minus this one's, before the step resolved the contact. Zero on exit.
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;  // empty on exit
};

}  // namespace bw
