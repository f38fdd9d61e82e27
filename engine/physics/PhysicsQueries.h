#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics.h"

class btCollisionWorld;

namespace bw {

class Collider;

// Rays, sphere casts and overlaps on a Bullet world holding our colliders, with layer masks and the
// trigger choice. Arguments are checked by Physics; distances are capped at 100 km.
class PhysicsQueries {
public:
    // One of `hit` (the nearest) or `all` (every collider once, nearest first).
    static bool Raycast(btCollisionWorld& world, Vector3 origin, Vector3 direction, float maxDistance,
                        int mask, bool hitTriggers, RaycastHit* hit, std::vector<RaycastHit>* all);
    static bool SphereCast(btCollisionWorld& world, Vector3 origin, float radius, Vector3 direction,
                           float maxDistance, int mask, bool hitTriggers, RaycastHit* hit,
                           std::vector<RaycastHit>* all);
    // Colliders overlapping the sphere, each once, appended to `out` when given; the count.
    static int Overlap(btCollisionWorld& world, Vector3 center, float radius, int mask, bool hitTriggers,
                       std::vector<Collider*>* out, bool firstOnly);
};

}  // namespace bw
