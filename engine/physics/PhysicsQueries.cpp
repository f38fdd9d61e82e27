/*
 * Runs ray, swept sphere and overlap queries against a Bullet world and turns the results into
 * RaycastHit values or collider lists. Each query fills in a callback, hands it to Bullet and
 * reads what it collected once the test returns. Filtering has two stages: QueryMayHit rejects
 * whole objects early, and QueryAccepts judges the collider actually met. For the casts, a
 * non-null list gathers one hit per collider, sorted by distance; otherwise only the nearest hit
 * is kept.
 */
#include "engine/physics/PhysicsQueries.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace bw {

namespace {

// An object's user index tells what its user pointer holds; the pointer is read as a Collider only
// under kColliderObject.
constexpr int kColliderObject = PhysicsWorld::kColliderObject;
constexpr int kBodyObject = PhysicsWorld::kBodyObject;

// Own objects are filtered before the narrow phase; compound children after it, per child.
bool QueryMayHit(const btBroadphaseProxy* proxy, int mask, bool hitTriggers) {
    auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    // The colliders of one body may differ in layer and trigger flag, so the body passes here and
    // QueryAccepts decides later.
    if (o->getUserIndex() == kBodyObject) return true;
    if (o->getUserIndex() != kColliderObject) return false;
    auto* c = static_cast<const Collider*>(o->getUserPointer());
    // The unsigned cast keeps the shift free of sign bits. With mask 8, layer 3 gives 8 >> 3 = 1
    // and passes; layer 2 gives 2, whose low bit is 0, and fails.
    return ((static_cast<unsigned>(mask) >> c->gameObject()->Layer()) & 1u) &&
           (hitTriggers || !c->IsTrigger());
}

bool QueryAccepts(Collider* c, int mask, bool hitTriggers) {
    if (!c) return false;
    if (!((static_cast<unsigned>(mask) >> c->gameObject()->Layer()) & 1u)) return false;
    return hitTriggers || !c->IsTrigger();
}

// Compound children report their index in the shape info's triangle index.
int ChildIndexOf(const btCollisionWorld::LocalShapeInfo* info) {
    // Bullet may pass no shape info; -1 then stands for no child.
    return info ? info->m_triangleIndex : -1;
}

// c must not be null; the callbacks ensure this by calling QueryAccepts first.
RaycastHit MakeHit(Collider* c, Vector3 point, Vector3 normal, float distance) {
    RaycastHit h;
    h.point = point;
    h.normal = normal.Normalized();
    h.distance = distance;
    h.collider = c;
    h.rigidbody = c->AttachedRigidbody();
    return h;
}

// The mask, flags, end points and length have no defaults, so they must be set before the test
// runs.
struct RayCallback : btCollisionWorld::RayResultCallback {
    int mask;
    bool hitTriggers;
    bool all;
    btVector3 from, to;
    float length;
    std::vector<RaycastHit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryMayHit(proxy, mask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::ColliderOf(r.m_collisionObject, ChildIndexOf(r.m_localShapeInfo));
        // Returning the unchanged fraction keeps a filtered collider from hiding what lies behind
        // it.
        if (!QueryAccepts(c, mask, hitTriggers)) return m_closestHitFraction;
        // A local normal needs only the object's rotation, since a direction has no position.
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        btVector3 p = from.lerp(to, r.m_hitFraction);
        // The fraction runs from 0 to 1 along the ray, so 0.25 of a ray of length 20 gives a
        // distance of 5.
        RaycastHit h = MakeHit(c, FromBt(p), FromBt(n), r.m_hitFraction * length);
        m_collisionObject = r.m_collisionObject;
        // Lowering m_closestHitFraction makes Bullet drop anything farther away, so each later hit
        // is nearer and may replace the stored one. When collecting all hits it must stay
        // unchanged, or farther colliders would be lost.
        if (!all) {
            m_closestHitFraction = r.m_hitFraction;
            hits.assign(1, h);
            return r.m_hitFraction;
        }
        // One collider can report several hits, such as several triangles of a mesh, so only its
        // nearest is kept.
        auto same =
            std::find_if(hits.begin(), hits.end(), [c](const RaycastHit& x) { return x.collider == c; });
        if (same == hits.end())
            hits.push_back(h);
        else if (h.distance < same->distance)
            *same = h;
        return m_closestHitFraction;
    }
};

struct SweepCallback : btCollisionWorld::ConvexResultCallback {
    int mask;
    bool hitTriggers;
    bool all;
    float length;
    std::vector<RaycastHit> hits;

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return QueryMayHit(proxy, mask, hitTriggers);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        Collider* c = PhysicsWorld::ColliderOf(r.m_hitCollisionObject, ChildIndexOf(r.m_localShapeInfo));
        if (!QueryAccepts(c, mask, hitTriggers)) return m_closestHitFraction;
        // A sphere that starts inside a collider does not hit it.
        if (r.m_hitFraction <= 0) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Despite its name, m_hitPointLocal is in world space and needs no transform. The distance
        // is how far the sphere's centre travels: with radius 1 and a wall 5 ahead, a sweep of
        // length 10 hits at fraction 0.4, giving 4.
        RaycastHit h = MakeHit(c, FromBt(r.m_hitPointLocal), FromBt(n), r.m_hitFraction * length);
        if (!all) {
            m_closestHitFraction = r.m_hitFraction;
            hits.assign(1, h);
            return r.m_hitFraction;
        }
        auto same =
            std::find_if(hits.begin(), hits.end(), [c](const RaycastHit& x) { return x.collider == c; });
        if (same == hits.end())
            hits.push_back(h);
        else if (h.distance < same->distance)
            *same = h;
        return m_closestHitFraction;
    }
};

struct OverlapCallback : btCollisionWorld::ContactResultCallback {
    const btCollisionObject* probe = nullptr;
    int mask;
    bool hitTriggers;
    bool firstOnly;
    std::vector<Collider*>& found;
    int count = 0;
    explicit OverlapCallback(std::vector<Collider*>& f) : found(f) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        // Once firstOnly has a result, the remaining objects skip the narrow phase. The object
        // being tested can still add more colliders, so count may exceed 1.
        return !(firstOnly && count > 0) && QueryMayHit(proxy, mask, hitTriggers);
    }
    btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* w0, int, int i0,
                             const btCollisionObjectWrapper* w1, int, int i1) override {
        // The probe can be on either side of the pair, and the child index must come from the
        // other side.
        bool probeFirst = w0->getCollisionObject() == probe;
        const btCollisionObject* o = probeFirst ? w1->getCollisionObject() : w0->getCollisionObject();
        Collider* c = PhysicsWorld::ColliderOf(o, probeFirst ? i1 : i0);
        if (!QueryAccepts(c, mask, hitTriggers)) return 0;
        // Several contact points can name the same collider. Entries already in the list are not
        // counted either, so the list must start empty for count to match its size.
        if (std::find(found.begin(), found.end(), c) != found.end()) return 0;
        found.push_back(c);
        ++count;
        return 0;
    }
};

constexpr float kMaxQueryDistance = 1e5f;

}  // namespace

bool PhysicsQueries::Raycast(btCollisionWorld& world, Vector3 origin, Vector3 direction, float maxDistance,
                             int mask, bool hitTriggers, RaycastHit* hit, std::vector<RaycastHit>* all) {
    // The cap also makes an infinite distance usable: infinity times a zero direction component
    // would give NaN in the end point.
    float length = std::min(maxDistance, kMaxQueryDistance);
    Vector3 dir = direction.Normalized();
    RayCallback cb;
    cb.mask = mask;
    cb.hitTriggers = hitTriggers;
    cb.all = all != nullptr;
    cb.from = ToBt(origin);
    cb.to = ToBt(origin + dir * length);
    cb.length = length;
    world.rayTest(cb.from, cb.to, cb);
    if (all) {
        // Bullet reports hits in no distance order, so they are sorted here; equal distances may
        // come in either order.
        std::sort(cb.hits.begin(), cb.hits.end(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        *all = std::move(cb.hits);
        return !all->empty();
    }
    if (cb.hits.empty()) return false;
    if (hit) *hit = cb.hits[0];
    return true;
}

bool PhysicsQueries::SphereCast(btCollisionWorld& world, Vector3 origin, float radius, Vector3 direction,
                                float maxDistance, int mask, bool hitTriggers, RaycastHit* hit,
                                std::vector<RaycastHit>* all) {
    float length = std::min(maxDistance, kMaxQueryDistance);
    Vector3 dir = direction.Normalized();
    btSphereShape sphere(radius);
    SweepCallback cb;
    cb.mask = mask;
    cb.hitTriggers = hitTriggers;
    cb.all = all != nullptr;
    cb.length = length;
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    world.convexSweepTest(&sphere, from, to, cb);
    if (all) {
        std::sort(cb.hits.begin(), cb.hits.end(),
                  [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
        *all = std::move(cb.hits);
        return !all->empty();
    }
    if (cb.hits.empty()) return false;
    if (hit) *hit = cb.hits[0];
    return true;
}

int PhysicsQueries::Overlap(btCollisionWorld& world, Vector3 center, float radius, int mask, bool hitTriggers,
                            std::vector<Collider*>* out, bool firstOnly) {
    btSphereShape sphere(radius);
    // The probe is never added to the world; it and its sphere only have to live until contactTest
    // returns.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    std::vector<Collider*> local;
    // The callback holds a reference to the list, so a local one stands in when the caller wants
    // only the count.
    OverlapCallback cb(out ? *out : local);
    cb.probe = &probe;
    cb.mask = mask;
    cb.hitTriggers = hitTriggers;
    cb.firstOnly = firstOnly;
    world.contactTest(&probe, cb);
    return cb.count;
}

}  // namespace bw
