#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/Physics.h"

class btCollisionObject;
class btDiscreteDynamicsWorld;
class btRigidBody;
struct btOverlapFilterCallback;

namespace bw {

class Collider;
class Rigidbody;
class FixedJoint;
class GameObject;

// The one Bullet world behind the components. Created on first use and kept for the whole run; components
// register themselves when enabled and leave when disabled, so an engine reset leaves it empty.
// Internal to engine/physics: game code uses the components and Physics.
class PhysicsWorld {
public:
    // Bullet objects carry what they stand for in their user index (and the object in the user pointer).
    static constexpr int kColliderObject = 1;  // a Collider's own object
    static constexpr int kBodyObject = 2;      // a Rigidbody's body

    static PhysicsWorld& Get();

    void AddCollider(Collider* c);
    // keepPairs: the collider comes straight back (a shape rebuild) and keeps its contacts.
    void RemoveCollider(Collider* c, bool keepPairs = false);
    void ColliderChanged(Collider* c, bool dropPairs);
    void AddBody(Rigidbody* b);
    void RemoveBody(Rigidbody* b);
    void BodySettingsChanged(Rigidbody* b);
    void BodyFlagsChanged(Rigidbody* b);  // kinematic, collisions: the body is filtered again
    void AddJoint(FixedJoint* j);
    void RemoveJoint(FixedJoint* j);

    void SetGravity(Vector3 g);
    Vector3 Gravity() const { return gravity_; }
    bool queriesHitTriggers = true;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersIgnore(int a, int b) const { return (ignore_[a & 31] >> (b & 31)) & 1u; }

    void SyncTransforms();
    void Step(float dt);

    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int mask, bool hitTriggers,
                 RaycastHit* hit, std::vector<RaycastHit>* all);
    bool SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int mask,
                    bool hitTriggers, RaycastHit* hit, std::vector<RaycastHit>* all);
    int Overlap(Vector3 center, float radius, int mask, bool hitTriggers, std::vector<Collider*>* out,
                bool firstOnly);

    // The collider behind a Bullet object (and compound child index), or null.
    static Collider* ColliderOf(const btCollisionObject* o, int childIndex);
    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t ContactPairCount() const { return contacts_.PairCount(); }
    btDiscreteDynamicsWorld* Bullet() const;

private:
    PhysicsWorld();
    struct Impl;
    void CreateBulletWorld();
    void FreshWorldForNewRun();
    void FlushPending();
    void CreateOwnObject(Collider* c);
    void AttachToBody(Collider* c, Rigidbody* b);
    void DetachFromBody(Collider* c);
    void RebuildBody(Rigidbody* b);
    void AddBodyToWorld(Rigidbody* b);
    void RemoveBodyFromWorld(Rigidbody* b);
    void ReaddObject(btCollisionObject* o);
    void InsertObject(btCollisionObject* o, int layer);
    void InsertBody(Rigidbody* b);
    void UpdateColliderPose(Collider* c);
    void PlaceBodyTrigger(Collider* c);
    void ClaimColliders(Rigidbody* b);
    void DropJointsOf(Rigidbody* b);
    void BuildJoints();
    void OnLayerChanged(GameObject* go);
    Rigidbody* FindBody(Collider* c) const;
    // An enabled body above the collider that has not entered the world yet (it enables later in the
    // same activation).
    bool BodyComing(Collider* c) const;
    void QueueInsert(Object* owner, bool& flag);
    void FlushInserts();

    std::unique_ptr<Impl> impl_;
    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::vector<FixedJoint*> joints_;
    std::vector<ObjectId> moved_;
    std::vector<ObjectId> pending_;  // colliders whose body left (or is coming): placed at the next sync
    std::vector<ObjectId> inserts_;  // bodies and collider objects waiting to enter the broadphase
    ContactTracker contacts_;
    std::uint64_t nextOrder_ = 0;
    std::uint64_t run_ = 0;
    Vector3 gravity_{0, -9.81f, 0};
    std::uint32_t ignore_[32] = {};
    Subscription stepHook_;
    Subscription layerHook_;
};

}  // namespace bw
