#pragma once

class btCollisionObject;

namespace bw {

class Collider;

// The collider behind a Bullet object (and compound child index), or null. For code below the world
// (contacts) that must not depend on it.
Collider* ColliderOf(const btCollisionObject* object, int childIndex);

}  // namespace bw
