/*
 * Keeps a Bullet dynamics world matched to the engine's colliders, rigidbodies, fixed joints and
 * transforms, and writes simulated poses back. A solid collider below a registered body becomes
 * part of that body's shape, a trigger below one gets its own object that follows the body, and a
 * collider without a body becomes a static object. Registration and entry into Bullet's broadphase
 * are separate: new objects wait in a queue until a sync or a query flushes it. A fixed step syncs
 * moved transforms, builds waiting joints, prepares the bodies, runs one Bullet step, copies poses
 * back and then processes contacts. Change stamps tell the step's own writes from moves made
 * elsewhere, so they must be refreshed wherever a pose is taken over or written.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsQueries.h"
#include "engine/physics/Rigidbody.h"

namespace bw {

namespace {

// Stored as a Bullet object's user index, these tags decide whether its user pointer is cast to a
// Collider or to a Rigidbody, so index and pointer have to be set together.
constexpr int kColliderObject = PhysicsWorld::kColliderObject;
constexpr int kBodyObject = PhysicsWorld::kBodyObject;
// Bullet never puts a body to sleep by itself: the world decides per body and then lets the island sleep.
constexpr btScalar kNeverSleep = btScalar(1e9);
// Has to be above kNeverSleep: Bullet lets a body sleep once its deactivation time exceeds the
// global limit, and 2e9 exceeds 1e9.
constexpr btScalar kSleepNow = btScalar(2e9);

// What the pair filter needs to know about one object. The defaults describe something
// unrecognised, and a side that stays invalid gets no pairs; a static collider is valid with a
// null body.
struct Side {
    int layer = 0;
    Rigidbody* body = nullptr;
    bool trigger = false;
    bool valid = false;
};

// A trigger that follows a body reports that body as its own. A body object reports the layer of
// the body's game object, so a solid on a child object is filtered by the body's layer and not by
// the child's.
Side SideOf(const btCollisionObject* o) {
    Side s;
    if (o->getUserIndex() == kColliderObject) {
        auto* c = static_cast<Collider*>(o->getUserPointer());
        s.layer = c->gameObject()->Layer();
        s.body = c->AttachedRigidbody();
        s.trigger = c->IsTrigger();
        s.valid = true;
    } else if (o->getUserIndex() == kBodyObject) {
        auto* b = static_cast<Rigidbody*>(o->getUserPointer());
        s.layer = b->gameObject()->Layer();
        s.body = b;
        s.valid = !b->Solids().empty();  // a body of triggers only has nothing of its own to touch
    }
    return s;
}

// Surfaces meet with the average of their materials.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                      const btCollisionObjectWrapper* w1, int, int index1) {
    // The index picks the child of a body's compound, so two solids on one body can have different
    // surfaces. Friction 0.2 against 0.6 gives 0.4.
    Collider* a = PhysicsWorld::ColliderOf(w0->getCollisionObject(), index0);
    Collider* b = PhysicsWorld::ColliderOf(w1->getCollisionObject(), index1);
    if (!a || !b) return false;
    cp.m_combinedFriction = 0.5f * (a->Material().friction + b->Material().friction);
    cp.m_combinedRestitution = 0.5f * (a->Material().bounciness + b->Material().bounciness);
    return true;
}

// Scale read back from a rotated hierarchy wobbles in the last bits; only a real change rebuilds a shape.
bool ScaleChanged(Vector3 a, Vector3 b) {
    // The tolerance is relative above 1 and absolute below it: against a stored 5 it is 0.0005, so
    // 5.0004 counts as unchanged and 5.001 does not, while against 0.5 it is 0.0001.
    for (int i = 0; i < 3; ++i)
        if (std::fabs(a[i] - b[i]) > 1e-4f * std::max(1.0f, std::fabs(b[i]))) return true;
    return false;
}

// Bullet skips pairs whose sides both rest; a trigger must still notice a resting body that it was enabled
// around, so trigger pairs are always looked at.
struct Dispatcher : btCollisionDispatcher {
    using btCollisionDispatcher::btCollisionDispatcher;
    // A trigger is recognised by its missing contact response. Pairs of two solids keep Bullet's
    // own test, including the skip when neither side is active.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        if (a->hasContactResponse() && b->hasContactResponse())
            return btCollisionDispatcher::needsCollision(a, b);
        // Only the activity test is dropped here; exclusions set between the two objects still
        // hold, and both sides are asked.
        return a->checkCollideWith(b) && b->checkCollideWith(a);
    }
};

// Bullet's hashed pair cache finds the pairs of one object by walking every pair in the world, and does so
// twice for each object removed or re-added (a body made kinematic, a pick-up switching its collisions off):
// a burst of 1,400 coins made that quadratic. This cache also keeps each object's partners, so those walks
// only visit the object's own pairs.
class IndexedPairCache : public btHashedOverlappingPairCache {
public:
    // The base class returns the existing pair when asked to add it again and null when the filter
    // refuses it. The changed count marks a pair that is really new, which keeps duplicates out of
    // the partner lists.
    btBroadphasePair* addOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b) override {
        const int before = getNumOverlappingPairs();
        btBroadphasePair* pair = btHashedOverlappingPairCache::addOverlappingPair(a, b);
        if (pair && getNumOverlappingPairs() != before) {
            partners_[a].push_back(b);
            partners_[b].push_back(a);
        }
        return pair;
    }
    // The returned info can be null even for a pair that existed, so the count decides whether the
    // partners are unlinked. Both directions have to go, or one proxy would keep naming the other
    // after it is gone.
    void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b,
                                btDispatcher* dispatcher) override {
        const int before = getNumOverlappingPairs();
        void* info = btHashedOverlappingPairCache::removeOverlappingPair(a, b, dispatcher);
        if (getNumOverlappingPairs() != before) {
            Unlink(a, b);
            Unlink(b, a);
        }
        return info;
    }
    void removeOverlappingPairsContainingProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        auto it = partners_.find(proxy);
        if (it == partners_.end()) return;
        // A copy, because removeOverlappingPair unlinks each partner from this very list and
        // erases the map entry with the last one.
        const std::vector<btBroadphaseProxy*> others = it->second;
        for (btBroadphaseProxy* other : others) removeOverlappingPair(proxy, other, dispatcher);
    }
    // Frees what the dispatcher holds for each pair of the proxy but keeps the pairs, so the
    // partner list does not change and can be walked without a copy.
    void cleanProxyFromPairs(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override {
        auto it = partners_.find(proxy);
        if (it == partners_.end()) return;
        for (btBroadphaseProxy* other : it->second)
            if (btBroadphasePair* pair = findPair(proxy, other)) cleanOverlappingPair(*pair, dispatcher);
    }

private:
    void Unlink(btBroadphaseProxy* from, btBroadphaseProxy* other) {
        auto it = partners_.find(from);
        if (it == partners_.end()) return;
        auto& list = it->second;
        // From the back: the pair removed is most often a recent one (an object re-added right after it
        // appeared), and a big static's list holds every body resting on it. The order of the rest stays.
        auto at = std::find(list.rbegin(), list.rend(), other);
        // Turns the reverse iterator into the forward iterator of the same element: in {A, B, C},
        // finding C gives rbegin, and the base of the position after it points at C.
        if (at != list.rend()) list.erase(std::next(at).base());
        // Dropping empty lists keeps proxies without pairs from piling up as keys.
        if (list.empty()) partners_.erase(it);
    }

    // Each pair is stored twice, once under either proxy, and has to match the base cache exactly:
    // a partner missing here would be skipped when its proxy is removed.
    std::unordered_map<btBroadphaseProxy*, std::vector<btBroadphaseProxy*>> partners_;
};

}  // namespace

// Owns Bullet's parts and is their pair filter. The order of the members matters: they are
// destroyed in reverse, so the world goes before the solver, broadphase, pair cache, dispatcher
// and configuration it points to.
struct PhysicsWorld::Impl : btOverlapFilterCallback {
    explicit Impl(PhysicsWorld& w) : owner(w) {}
    PhysicsWorld& owner;
    btDefaultCollisionConfiguration config;
    std::unique_ptr<Dispatcher> dispatcher;
    IndexedPairCache pairs;
    btDbvtBroadphase broadphase{&pairs};
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    // Which pairs are worth a narrow phase: the layer matrix, never two statics, never a body with itself,
    // solids only when a dynamic body takes part, triggers when any body does.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        // The layer matrix first, from the proxies themselves: a burst of pick-ups on one spot overlaps
        // by the thousand, and most of those pairs are between layers that never meet.
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        // Bullet stores the collision object as the client object of its proxy when the object is
        // added to the world.
        auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
        Side a = SideOf(o0), b = SideOf(o1);
        if (!a.valid || !b.valid) return false;
        // Covers a body's solids against its own triggers, and two triggers of one body. The null
        // check lets two sides without a body go on to the later rules.
        if (a.body && a.body == b.body) return false;
        if ((a.body && !a.body->DetectCollisions()) || (b.body && !b.body->DetectCollisions())) return false;
        if (owner.LayersIgnore(a.layer, b.layer)) return false;
        if (!o0->checkCollideWith(o1) || !o1->checkCollideWith(o0)) return false;
        // A kinematic body is enough for a trigger pair but not for a solid one: kinematic against
        // static trigger is kept, kinematic against static solid or against another kinematic body
        // is dropped.
        if (a.trigger || b.trigger) return a.body || b.body;
        return (a.body && !a.body->IsKinematic()) || (b.body && !b.body->IsKinematic());
    }
};

PhysicsWorld& PhysicsWorld::Get() {
    // Kept for the whole run: components may outlive any static teardown order.
    static PhysicsWorld* world = new PhysicsWorld();
    return *world;
}

// The sleep limit and the contact callback are Bullet globals, so they are set once and stay in
// force when CreateBulletWorld replaces the world. The hooks capture this object, which is not
// replaced either.
PhysicsWorld::PhysicsWorld() {
    gDeactivationTime = kNeverSleep;
    gContactAddedCallback = CombineMaterials;
    CreateBulletWorld();
    stepHook_ = Engine::AddHook(FramePhase::FixedStep, 0, [this] { Step(Time::DeltaTime()); });
    layerHook_ = GameObject::LayerChanged().Subscribe([this](GameObject* go) { OnLayerChanged(go); });
}

// Replaces the whole Bullet side. The old world is destroyed first, so nothing may still be
// registered in it when this runs; gravity survives because it is kept in gravity_.
void PhysicsWorld::CreateBulletWorld() {
    impl_.reset();
    impl_ = std::make_unique<Impl>(*this);
    impl_->dispatcher = std::make_unique<Dispatcher>(&impl_->config);
    impl_->world = std::make_unique<btDiscreteDynamicsWorld>(impl_->dispatcher.get(), &impl_->broadphase,
                                                             &impl_->solver, &impl_->config);
    // Has to be in place before the first object is added, since pairs are filtered when they are
    // created.
    impl_->world->getPairCache()->setOverlapFilterCallback(impl_.get());
    // Bullet then refreshes bounds during a step for active objects only. Statics are kept asleep,
    // so UpdateColliderPose refreshes their bounds itself.
    impl_->world->setForceUpdateAllAabbs(false);
    impl_->world->setGravity(ToBt(gravity_));
    // Restarting the count gives the colliders of a new run the same order numbers as those of a
    // first run.
    nextOrder_ = 0;
    run_ = Engine::RunNumber();
}

// AddCollider, AddBody and AddJoint call this before they register anything. Within one run, or
// while anything is still registered, it leaves the world as it is.
void PhysicsWorld::FreshWorldForNewRun() {
    // The broadphase's tree and pair order remember what earlier runs added and removed: a run that starts
    // on an empty world gets a new one, so it steps exactly as the same run in a new process.
    if (run_ == Engine::RunNumber() || !colliders_.empty() || !bodies_.empty() || !joints_.empty()) return;
    // Objects still in Bullet or contact pairs still being tracked also keep the old world, even
    // when the three lists are empty.
    if (impl_->world->getNumCollisionObjects() != 0 || contacts_.PairCount() != 0) return;
    CreateBulletWorld();
}

btDiscreteDynamicsWorld* PhysicsWorld::Bullet() const {
    return impl_->world.get();
}

// Maps a Bullet hit or contact back to a collider. The child index counts only for a body with a
// compound, where child i is solids_[i]; a direct body has a single solid whatever the index says.
// An index out of range or an unknown tag gives null.
Collider* PhysicsWorld::ColliderOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == kColliderObject) return static_cast<Collider*>(o->getUserPointer());
    if (o->getUserIndex() != kBodyObject) return nullptr;
    auto* b = static_cast<Rigidbody*>(o->getUserPointer());
    if (b->direct_) return b->solids_.empty() ? nullptr : b->solids_[0];
    if (childIndex < 0 || childIndex >= static_cast<int>(b->solids_.size())) return nullptr;
    return b->solids_[childIndex];
}

// ---- Registration -------------------------------------------------------------------------------------

Rigidbody* PhysicsWorld::FindBody(Collider* c) const {
    // The search starts at the collider's own object, so the nearest registered body wins. A body
    // that is not registered yet is passed over, and the collider may join one further up until
    // ClaimColliders moves it.
    for (Transform* t = c->transform(); t; t = t->Parent()) {
        Rigidbody* b = t->gameObject()->GetComponent<Rigidbody>();
        if (b && b->inWorld_) return b;
    }
    return nullptr;
}

// Looks for a body on the way up that is enabled and active but not registered yet. AddCollider
// asks this after FindBody found nothing, and then waits instead of creating a static object.
bool PhysicsWorld::BodyComing(Collider* c) const {
    for (Transform* t = c->transform(); t; t = t->Parent()) {
        Rigidbody* b = t->gameObject()->GetComponent<Rigidbody>();
        if (b && !b->inWorld_ && b->Enabled() && !b->IsDestroyRequested() &&
            b->gameObject()->ActiveInHierarchy())
            return true;
    }
    return false;
}

// The flag is the owner's awaitingInsert_. It stops a second entry while one is waiting, and
// clearing it cancels the entry without a search. Ids are queued rather than pointers because the
// owner may be destroyed before the flush.
void PhysicsWorld::QueueInsert(Object* owner, bool& flag) {
    if (flag) return;
    flag = true;
    inserts_.push_back(owner->Id());
}

void PhysicsWorld::FlushInserts() {
    if (inserts_.empty()) return;
    std::vector<ObjectId> ids;
    // The queue is emptied before the loop, so anything queued while inserting lands in a fresh
    // list for the next flush.
    ids.swap(inserts_);
    for (ObjectId id : ids) {
        Object* o = ObjectTable::Get(id);
        if (auto* b = dynamic_cast<Rigidbody*>(o)) {
            if (!b->awaitingInsert_) continue;
            b->awaitingInsert_ = false;
            // The two tests differ: inWorld_ means the body is registered here, while isInWorld
            // means Bullet's broadphase already holds it.
            if (b->inWorld_ && !b->rb_->isInWorld()) InsertBody(b);
        } else if (auto* c = dynamic_cast<Collider*>(o)) {
            if (!c->awaitingInsert_) continue;
            c->awaitingInsert_ = false;
            if (!c->registered_ || !c->object_ || c->object_->getBroadphaseHandle()) continue;
            // The body may have moved between the creation of this trigger's object and now, so
            // the object is placed again before its bounds are first computed.
            if (c->body_) PlaceBodyTrigger(c);
            InsertObject(c->object_.get(), c->gameObject()->Layer());
        }
    }
}

// Decides where a collider lives: in a body, as a static, or in pending_ until its body arrives.
// Until a shape is built and a place is known the collider stays unregistered, so an early return
// leaves no half-made state.
void PhysicsWorld::AddCollider(Collider* c) {
    if (c->registered_) return;
    FreshWorldForNewRun();
    Transform* t = c->transform();
    Vector3 scale = t->LossyScale();
    std::unique_ptr<btCollisionShape> shape = c->BuildShape(scale);
    if (!shape) return;
    Rigidbody* body = FindBody(c);
    if (!body && BodyComing(c)) {
        // Its body enables later in the same activation and claims it: never placed as a static first.
        if (std::find(pending_.begin(), pending_.end(), c->Id()) == pending_.end())
            pending_.push_back(c->Id());
        return;
    }
    if (shape->isConcave() && (body || c->IsTrigger())) {
        Log::Error(c->Describe() + ": a non-convex mesh can only be a static solid collider; set it convex");
        return;
    }
    c->shape_ = std::move(shape);
    c->scale_ = scale;
    c->registered_ = true;
    // Zero means no number yet. A collider that is registered again after a change keeps its
    // earlier place in the order.
    if (c->order_ == 0) c->order_ = ++nextOrder_;
    // Remembering its slot lets RemoveCollider take it out without searching the list.
    c->listIndex_ = colliders_.size();
    colliders_.push_back(c);
    if (body)
        AttachToBody(c, body);
    else
        CreateOwnObject(c);
}

void PhysicsWorld::RemoveCollider(Collider* c, bool keepPairs) {
    pending_.erase(std::remove(pending_.begin(), pending_.end(), c->Id()), pending_.end());
    if (!c->registered_) {
        // Its body's teardown may have unregistered it first, keeping its pairs for a re-placement that
        // never comes: a destroyed collider must not stay in a pair.
        if (!keepPairs) contacts_.Forget(c);
        return;
    }
    // Runs before the shape is released: a solid's body is rebuilt without it while the shape
    // still exists. For a body's trigger this also drops object_, so the next block is skipped.
    if (c->body_) DetachFromBody(c);
    if (c->object_) {
        impl_->world->removeCollisionObject(c->object_.get());
        c->object_.reset();
    }
    c->awaitingInsert_ = false;
    c->shape_.reset();
    c->registered_ = false;
    // The last collider fills the gap: removing slot 1 of 4 moves the one in slot 3 there. This
    // reorders colliders_, so code that may re-register colliders must not do so while walking the
    // list. Removing the last one just pops it.
    Collider* last = colliders_.back();
    colliders_[c->listIndex_] = last;
    last->listIndex_ = c->listIndex_;
    colliders_.pop_back();
}

// Removing and adding again makes AddCollider read scale, trigger flag and parent body afresh. The
// collider can end up unregistered, for instance when no shape can be built any more.
void PhysicsWorld::ColliderChanged(Collider* c, bool dropPairs) {
    if (!c->registered_) return;
    if (dropPairs) contacts_.Forget(c);
    RemoveCollider(c, true);
    AddCollider(c);
}

// Used for statics and for triggers, with or without a body; a body's solids have no object of
// their own. body_, shape_ and the local pose must be set before the call, as flags and placement
// depend on them.
void PhysicsWorld::CreateOwnObject(Collider* c) {
    auto obj = std::make_unique<btCollisionObject>();
    obj->setCollisionShape(c->shape_.get());
    obj->setUserIndex(kColliderObject);
    obj->setUserPointer(c);
    // A trigger reports overlaps without pushing anything. The material flag on solids is what
    // makes Bullet call CombineMaterials for their contacts.
    int flags = 0;
    if (c->IsTrigger())
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    else
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    flags |= c->body_ ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    obj->setCollisionFlags(flags);
    obj->setFriction(c->Material().friction);
    obj->setRestitution(c->Material().bounciness);
    // Stored before placement, because both placement methods write through c->object_.
    c->object_ = std::move(obj);
    if (c->body_)
        PlaceBodyTrigger(c);
    else
        UpdateColliderPose(c);
    // Followers of a body are checked every step; statics sleep and only move when their transform does.
    c->object_->forceActivationState(c->body_ ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // Enters the broadphase once, where the next sync leaves it.
    QueueInsert(c, c->awaitingInsert_);
}

// Removing and adding is what makes Bullet build the object's pairs again under the current
// filter. The activation state is carried across, so a sleeping static stays asleep.
void PhysicsWorld::ReaddObject(btCollisionObject* o) {
    if (!o->getBroadphaseHandle()) return;  // still queued: it is filtered as it is when it goes in
    int state = o->getActivationState();
    impl_->world->removeCollisionObject(o);
    InsertObject(o, SideOf(o).layer);
    o->forceActivationState(state);
}

// The proxy carries its layer and the layers it may meet, which the pair filter reads first.
void PhysicsWorld::InsertObject(btCollisionObject* o, int layer) {
    // Layer 3 gives group 1 << 3 = 8; if it ignores layer 5, its mask has every bit but 32. The &
    // 31 keeps the shift inside 32 bits. The mask is a copy of the table, so a change in ignore_
    // takes effect only once the object is added again.
    impl_->world->addCollisionObject(o, static_cast<int>(1u << (layer & 31)),
                                     static_cast<int>(~ignore_[layer & 31]));
}

// One group and mask serve the whole body, taken from the body's own game object whatever layers
// its child colliders have.
void PhysicsWorld::InsertBody(Rigidbody* b) {
    const int layer = b->gameObject()->Layer() & 31;
    impl_->world->addRigidBody(b->rb_.get(), static_cast<int>(1u << layer),
                               static_cast<int>(~ignore_[layer]));
}

void PhysicsWorld::UpdateColliderPose(Collider* c) {
    Transform* t = c->transform();
    Vector3 pos = t->TransformPoint(c->Center());
    Quaternion rot = t->Rotation();
    // Taken before the checks, so a transform that stays broken is reported once per change and
    // not at each sync.
    c->stamp_ = t->ChangeStamp();
    if (!IsFinite(pos) || !IsFinite(rot)) {
        Log::Error(c->Describe() + ": its transform is not finite; the collider keeps its last pose");
        return;
    }
    Vector3 scale = t->LossyScale();
    if (ScaleChanged(scale, c->scale_)) {
        // Re-registering builds the shape for the new scale.
        ColliderChanged(c, false);
        return;
    }
    if (c->body_) {
        Rigidbody* b = c->body_;
        Transform* bt = b->transform();
        // The pose is expressed relative to the body's position and rotation, without scale: the
        // shape was already built for the world scale, and TransformPoint has scaled the centre.
        Quaternion inv = Quaternion::Inverse(bt->Rotation());
        Vector3 lp = inv * (pos - bt->Position());
        Quaternion lr = inv * rot;
        // A squared distance of 1e-10 is a shift of 0.00001. The dot product is the cosine of half
        // the angle, so 0.999999 is about 0.16 degrees. Smaller differences are taken as rounding
        // and leave the compound untouched.
        bool moved = (lp - c->localPosition_).SqrMagnitude() > 1e-10f ||
                     Quaternion::Dot(lr, c->localRotation_) < 0.999999f;
        c->localPosition_ = lp;
        c->localRotation_ = lr;
        if (!moved) return;
        if (c->IsTrigger()) {
            PlaceBodyTrigger(c);
        } else if (b->compound_ && c->childIndex_ >= 0) {
            b->compound_->updateChildTransform(c->childIndex_, ToBt(lp, lr), true);
        }
        return;
    }
    if (!c->object_) return;
    c->object_->setWorldTransform(ToBt(pos, rot));
    // An object still in the queue has no broadphase handle; its bounds are computed when it is
    // inserted.
    if (c->object_->getBroadphaseHandle()) impl_->world->updateSingleAabb(c->object_.get());
}

// Starts from the body's pose in Bullet, not from its transform, so the trigger stays with the
// simulated body. For an unrotated body at (10, 0, 0), a local position of (0, 2, 0) becomes (10,
// 2, 0). Bounds are not touched here: these objects stay active, so the step refreshes them.
void PhysicsWorld::PlaceBodyTrigger(Collider* c) {
    const btTransform& body = c->body_->rb_->getWorldTransform();
    c->object_->setWorldTransform(body * ToBt(c->localPosition_, c->localRotation_));
}

void PhysicsWorld::AttachToBody(Collider* c, Rigidbody* b) {
    c->body_ = b;
    // Such a collider shares the body's transform. SyncTransforms therefore leaves it out of the
    // collider pass and handles it together with the body.
    c->onBodyObject_ = c->gameObject() == b->gameObject();
    Transform* t = c->transform();
    Transform* bt = b->transform();
    Quaternion inv = Quaternion::Inverse(bt->Rotation());
    c->localPosition_ = inv * (t->TransformPoint(c->Center()) - bt->Position());
    c->localRotation_ = inv * t->Rotation();
    c->stamp_ = t->ChangeStamp();
    if (c->IsTrigger()) {
        b->triggers_.push_back(c);
        CreateOwnObject(c);
    } else {
        b->solids_.push_back(c);
        RebuildBody(b);
    }
}

// Undoes AttachToBody. The collider leaves the body's list before RebuildBody runs, so the new
// shape no longer contains it, and body_ is cleared in both cases so that the collider can be
// placed anew.
void PhysicsWorld::DetachFromBody(Collider* c) {
    Rigidbody* b = c->body_;
    // By the list it is in, not its flag: SetIsTrigger flips the flag before the collider is re-registered,
    // and a solid left in the compound would keep a freed shape.
    const bool wasTrigger = std::find(b->triggers_.begin(), b->triggers_.end(), c) != b->triggers_.end();
    if (wasTrigger) {
        b->triggers_.erase(std::remove(b->triggers_.begin(), b->triggers_.end(), c), b->triggers_.end());
        if (c->object_) {
            impl_->world->removeCollisionObject(c->object_.get());
            c->object_.reset();
        }
        c->body_ = nullptr;
        return;
    }
    b->solids_.erase(std::remove(b->solids_.begin(), b->solids_.end(), c), b->solids_.end());
    c->body_ = nullptr;
    c->childIndex_ = -1;
    RebuildBody(b);
}

// Makes a new collision shape from the current solids. It has to run whenever that list changes,
// since childIndex_ must match both the position in solids_ and the child in the compound.
void PhysicsWorld::RebuildBody(Rigidbody* b) {
    bool wasIn = b->rb_->isInWorld();
    // Taken out first, because the contact data Bullet caches for the body's pairs was made for
    // the old shape.
    if (wasIn) impl_->world->removeRigidBody(b->rb_.get());
    auto& solids = b->solids_;
    // A single solid on the body's own object with a zero centre has no offset from the body, so
    // its shape can be used without a compound around it.
    b->direct_ = solids.size() == 1 && solids[0]->onBodyObject_ && solids[0]->Center() == Vector3::Zero();
    // Bullet's tree for finding children is switched on from the ninth solid.
    auto compound = std::make_unique<btCompoundShape>(solids.size() > 8);
    btCollisionShape* shape = compound.get();
    if (b->direct_) {
        shape = solids[0]->shape_.get();
        solids[0]->childIndex_ = -1;
    } else {
        for (std::size_t i = 0; i < solids.size(); ++i) {
            Collider* c = solids[i];
            compound->addChildShape(ToBt(c->localPosition_, c->localRotation_), c->shape_.get());
            c->childIndex_ = static_cast<int>(i);
        }
    }
    // The body is pointed at the new shape before the next line frees the old compound.
    b->rb_->setCollisionShape(shape);
    b->compound_ = std::move(compound);
    if (!solids.empty()) {
        b->rb_->setFriction(solids[0]->Material().friction);
        b->rb_->setRestitution(solids[0]->Material().bounciness);
    }
    // When the body was in Bullet it has been taken out above, so AddBodyToWorld queues it and it
    // returns at the next flush.
    if (b->inWorld_) AddBodyToWorld(b);
}

// Applies all settings of the body to Bullet at once. It is also called for a body already inside,
// which is taken out and put back so that its pairs and mask are made again.
void PhysicsWorld::AddBodyToWorld(Rigidbody* b) {
    btRigidBody* rb = b->rb_.get();
    const bool wasIn = rb->isInWorld();
    if (wasIn) impl_->world->removeRigidBody(rb);
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = rb->getCollisionShape();
    bool hasShape = !b->solids_.empty();
    int flags = rb->getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (b->isKinematic_) {
        rb->setMassProps(0, inertia);
        // Written after setMassProps, which marks a body of mass 0 as static; these flags clear
        // that mark and leave it kinematic.
        rb->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb->setLinearVelocity(btVector3(0, 0, 0));
        rb->setAngularVelocity(btVector3(0, 0, 0));
    } else {
        if (hasShape)
            shape->calculateLocalInertia(b->mass_, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * b->mass_);  // a solid sphere of radius 0.5
        rb->setMassProps(b->mass_, inertia);
        rb->setCollisionFlags(flags);
    }
    // Bullet multiplies velocity by (1 - damping) to the power dt, so this form gives a decay of
    // exp(-drag * dt) whatever the step length. A drag of 1 becomes a damping of 0.632, and a step
    // of 0.02 keeps about 98 percent of the speed.
    rb->setDamping(1.0f - std::exp(-b->drag_), 1.0f - std::exp(-b->angularDrag_));
    // A frozen axis gets factor 0, which cancels motion along or around it; a free one gets 1.
    auto factor = [&](RigidbodyConstraints x, RigidbodyConstraints y, RigidbodyConstraints z) {
        return btVector3(HasFlag(b->constraints_, x) ? 0 : 1, HasFlag(b->constraints_, y) ? 0 : 1,
                         HasFlag(b->constraints_, z) ? 0 : 1);
    };
    rb->setLinearFactor(factor(RigidbodyConstraints::FreezePositionX, RigidbodyConstraints::FreezePositionY,
                               RigidbodyConstraints::FreezePositionZ));
    rb->setAngularFactor(factor(RigidbodyConstraints::FreezeRotationX, RigidbodyConstraints::FreezeRotationY,
                                RigidbodyConstraints::FreezeRotationZ));
    rb->setSleepingThresholds(b->sleepThreshold_, b->sleepAngularThreshold_);
    // The thinnest side sets the limits: with a smallest extent of 0.2, the swept test starts at
    // 0.1 of motion in one step and uses a sphere of radius 0.08. A threshold of 0 turns the test
    // off.
    if (b->detectionMode_ == CollisionDetectionMode::Continuous && hasShape) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 e = hi - lo;
        float minExtent = std::min(e.x(), std::min(e.y(), e.z()));
        rb->setCcdMotionThreshold(0.5f * minExtent);
        rb->setCcdSweptSphereRadius(0.4f * minExtent);
    } else {
        rb->setCcdMotionThreshold(0);
        rb->setCcdSweptSphereRadius(0);
    }
    // Must be set before InsertBody, because addRigidBody gives the world's gravity to a dynamic
    // body that lacks this flag.
    rb->setFlags((rb->getFlags() & ~BT_DISABLE_WORLD_GRAVITY) |
                 (b->useGravity_ ? 0 : BT_DISABLE_WORLD_GRAVITY));
    rb->updateInertiaTensor();
    // With the flag set, Bullet leaves the body's gravity alone, so a value from earlier has to be
    // cleared by hand.
    if (!b->useGravity_) rb->setGravity(btVector3(0, 0, 0));
    if (b->isKinematic_) {
        rb->forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // A change of settings wakes a dynamic body and restarts its rest time, since it may no
        // longer be at rest under the new values.
        rb->forceActivationState(ACTIVE_TAG);
        rb->setDeactivationTime(0);
        b->restTimer_ = 0;
    }
    // A body already in the broadphase is filtered again at once; a new one goes in at the next sync.
    if (wasIn)
        InsertBody(b);
    else
        QueueInsert(b, b->awaitingInsert_);
}

// Clearing the flag also cancels an insert that is still queued; FlushInserts then skips the
// entry.
void PhysicsWorld::RemoveBodyFromWorld(Rigidbody* b) {
    b->awaitingInsert_ = false;
    if (b->rb_->isInWorld()) impl_->world->removeRigidBody(b->rb_.get());
}

void PhysicsWorld::AddBody(Rigidbody* b) {
    if (b->inWorld_) return;
    FreshWorldForNewRun();
    // Made once and kept when the body is removed, so adding it again reuses the same Bullet body.
    // There is no motion state because Step copies poses itself, and the shape comes from
    // RebuildBody.
    if (!b->rb_) {
        btRigidBody::btRigidBodyConstructionInfo info(b->mass_, nullptr, nullptr);
        b->rb_ = std::make_unique<btRigidBody>(info);
        b->rb_->setUserIndex(kBodyObject);
        b->rb_->setUserPointer(b);
    }
    Transform* t = b->transform();
    b->rb_->setWorldTransform(ToBt(t->Position(), t->Rotation()));
    // Bullet derives a kinematic body's velocity from the difference between this pose and the
    // world pose, so both start equal.
    b->rb_->setInterpolationWorldTransform(b->rb_->getWorldTransform());
    b->rb_->setLinearVelocity(btVector3(0, 0, 0));
    b->rb_->setAngularVelocity(btVector3(0, 0, 0));
    b->stamp_ = t->ChangeStamp();
    // Set before the calls below: RebuildBody adds only registered bodies to Bullet, and
    // ClaimColliders relies on FindBody finding this one.
    b->inWorld_ = true;
    b->listIndex_ = bodies_.size();
    bodies_.push_back(b);
    RebuildBody(b);
    ClaimColliders(b);
}

// Colliders below a new body that were static (or belonged to a body further up) now move with it.
void PhysicsWorld::ClaimColliders(Rigidbody* b) {
    for (Collider* c : b->gameObject()->GetComponentsInChildren<Collider>()) {
        if (!c->registered_) {
            auto waiting = std::find(pending_.begin(), pending_.end(), c->Id());
            if (waiting == pending_.end() || !c->IsActiveAndEnabled()) continue;
            // Erased before AddCollider, which may put the collider back on the list if it still
            // has to wait.
            pending_.erase(waiting);
            AddCollider(c);
            continue;
        }
        if (c->body_ == b) continue;
        // A body nested deeper may be nearer to this collider, and then keeps it.
        if (FindBody(c) != b) continue;
        RemoveCollider(c, true);
        AddCollider(c);
    }
}

void PhysicsWorld::RemoveBody(Rigidbody* b) {
    if (!b->inWorld_) return;
    // Constraints refer to the Bullet bodies they join, so they go before the body leaves the
    // world.
    DropJointsOf(b);
    // Its colliders are placed again later: in a teardown they are about to leave anyway.
    std::vector<Collider*> mine = b->solids_;
    mine.insert(mine.end(), b->triggers_.begin(), b->triggers_.end());
    for (Collider* c : mine) {
        RemoveCollider(c, true);
        // Pushed after RemoveCollider, which erases the id from pending_. FlushPending later adds
        // the collider as a static, or to a body further up, if it is still active.
        pending_.push_back(c->Id());
    }
    RemoveBodyFromWorld(b);
    b->inWorld_ = false;
    b->compound_.reset();
    // The Bullet body lives on, so it must not keep pointing at the compound just freed or at a
    // shape its collider has released.
    b->rb_->setCollisionShape(nullptr);
    Rigidbody* last = bodies_.back();
    bodies_[b->listIndex_] = last;
    last->listIndex_ = b->listIndex_;
    bodies_.pop_back();
}

void PhysicsWorld::FlushPending() {
    if (pending_.empty()) return;
    std::vector<ObjectId> ids;
    // AddCollider can put a collider back when its body is still coming. Working on a swapped-out
    // list leaves that entry for the next flush instead of looping over it now.
    ids.swap(pending_);
    for (ObjectId id : ids) {
        auto* c = dynamic_cast<Collider*>(ObjectTable::Get(id));
        if (c && c->IsActiveAndEnabled() && !c->registered_) AddCollider(c);
    }
}

void PhysicsWorld::BodySettingsChanged(Rigidbody* b) {
    if (b->inWorld_) AddBodyToWorld(b);
}

// Pairs are filtered when they are made, so a changed flag needs both the body and its triggers to
// go through the filter again. With detection switched off, the contact pairs already tracked are
// forgotten first.
void PhysicsWorld::BodyFlagsChanged(Rigidbody* b) {
    if (!b->inWorld_) return;
    if (!b->detectCollisions_) {
        for (Collider* c : b->solids_) contacts_.Forget(c);
        for (Collider* c : b->triggers_) contacts_.Forget(c);
    }
    AddBodyToWorld(b);
    for (Collider* c : b->triggers_) ReaddObject(c->object_.get());
}

// Only colliders with an object of their own are filtered again here. A solid in a body has none
// and goes by the layer of the body's game object, which the last line covers.
void PhysicsWorld::OnLayerChanged(GameObject* go) {
    for (Collider* c : go->GetComponents<Collider>()) {
        if (!c->registered_) continue;
        if (c->object_) ReaddObject(c->object_.get());
    }
    if (auto* b = go->GetComponent<Rigidbody>(); b && b->inWorld_) AddBodyToWorld(b);
}

// The table is kept symmetric, since a pair needs both masks to agree: ignoring 2 and 5 sets bit
// 32 in ignore_[2] and bit 4 in ignore_[5]. Both layers must be from 0 to 31, as the shifts are
// not masked here.
void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (ignore) {
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
    // Existing pairs are filtered again.
    for (Collider* c : colliders_)
        if (c->object_) ReaddObject(c->object_.get());
    // Each proxy holds a copy of its mask, so all bodies are added again, which also wakes the
    // dynamic ones.
    for (Rigidbody* r : bodies_) AddBodyToWorld(r);
}

void PhysicsWorld::SetGravity(Vector3 g) {
    gravity_ = g;
    impl_->world->setGravity(ToBt(g));
    for (Rigidbody* b : bodies_)
        if (!b->isKinematic_) b->rb_->activate(true);
}

// ---- Joints -------------------------------------------------------------------------------------------

void PhysicsWorld::AddJoint(FixedJoint* j) {
    // A registered joint may have no constraint yet. BuildJoints tries at once, and Step repeats
    // the attempt until both bodies are in Bullet.
    if (j->registered_) return;
    FreshWorldForNewRun();
    j->registered_ = true;
    joints_.push_back(j);
    BuildJoints();
}

void PhysicsWorld::RemoveJoint(FixedJoint* j) {
    if (!j->registered_) return;
    // Taken out of the world before it is freed, as the world holds a plain pointer to it.
    if (j->constraint_) impl_->world->removeConstraint(j->constraint_.get());
    j->constraint_.reset();
    j->builtOwn_ = j->builtOther_ = nullptr;
    j->registered_ = false;
    joints_.erase(std::remove(joints_.begin(), joints_.end(), j), joints_.end());
}

// The joints stay in joints_ without a constraint. BuildJoints makes them again once both bodies
// are back, holding the relative pose they have then.
void PhysicsWorld::DropJointsOf(Rigidbody* b) {
    for (FixedJoint* j : joints_) {
        if (!j->constraint_ || (j->builtOwn_ != b && j->builtOther_ != b)) continue;
        impl_->world->removeConstraint(j->constraint_.get());
        j->constraint_.reset();
        j->builtOwn_ = j->builtOther_ = nullptr;
    }
}

void PhysicsWorld::BuildJoints() {
    for (FixedJoint* j : joints_) {
        if (j->constraint_) continue;
        Rigidbody* own = j->GetComponent<Rigidbody>();
        if (!own || !own->inWorld_ || !own->rb_->isInWorld()) continue;
        Rigidbody* other = j->connectedBody_.Get();
        if (other == own) continue;
        if (other && (!other->inWorld_ || !other->rb_->isInWorld())) continue;
        if (!other && j->connectedBody_.Id()) continue;  // its body is gone: the joint rests
        const btTransform& a = own->rb_->getWorldTransform();
        btRigidBody& rbB = other ? *other->rb_ : btTypedConstraint::getFixedBody();
        // The joint sits at the origin of its own body, and this is that pose seen from the other
        // side. With unrotated bodies at (5, 0, 0) and (2, 0, 0) the frame is at (3, 0, 0).
        // Without another body it is the world pose itself.
        btTransform frameB = other ? other->rb_->getWorldTransform().inverse() * a : a;
        j->constraint_ =
            std::make_unique<btFixedConstraint>(*own->rb_, rbB, btTransform::getIdentity(), frameB);
        // The second argument stops the two joined bodies from colliding with each other.
        impl_->world->addConstraint(j->constraint_.get(), true);
        j->builtOwn_ = own;
        j->builtOther_ = other;
    }
}

// ---- Stepping -----------------------------------------------------------------------------------------

void PhysicsWorld::SyncTransforms() {
    // Waiting colliders are registered first, so that the passes below already see them under
    // their bodies.
    FlushPending();
    // Re-registering reorders the list: gather first.
    moved_.clear();
    for (Collider* c : colliders_)
        if (!(c->body_ && c->onBodyObject_) && c->transform()->ChangeStamp() != c->stamp_)
            moved_.push_back(c->Id());
    // Ids are looked up again because registering one collider may change the state of another
    // that was gathered.
    for (ObjectId id : moved_) {
        auto* c = static_cast<Collider*>(ObjectTable::Get(id));
        if (!c || !c->registered_) continue;
        // Reparented under another body (or away from one): register again.
        if (FindBody(c) != c->body_)
            ColliderChanged(c, false);
        else
            UpdateColliderPose(c);
    }
    for (Rigidbody* b : bodies_) {
        Transform* t = b->transform();
        if (t->ChangeStamp() == b->stamp_) continue;
        // As with colliders, the stamp is taken before the check so that a broken transform is
        // logged once per change.
        b->stamp_ = t->ChangeStamp();
        if (!IsFinite(t->Position()) || !IsFinite(t->Rotation())) {
            Log::Error("Rigidbody on '" + b->gameObject()->Name() +
                       "': its transform is not finite; the body keeps its last pose");
            continue;
        }
        btTransform pose = ToBt(t->Position(), t->Rotation());
        // A moved transform teleports: no velocity from the jump, even for a kinematic body.
        b->rb_->setWorldTransform(pose);
        b->rb_->setInterpolationWorldTransform(pose);
        if (!b->isKinematic_) b->rb_->activate(true);
        // A sleeping or kinematic body is not left with old bounds after a jump; one still in the
        // queue gets its bounds on insertion.
        if (b->rb_->isInWorld()) impl_->world->updateSingleAabb(b->rb_.get());
        Vector3 scale = t->LossyScale();
        // Gathered first, because ColliderChanged edits the body's solids_ and triggers_ while it
        // registers a collider again.
        std::vector<Collider*> rescaled;
        for (Collider* c : b->solids_)
            if (c->onBodyObject_ && ScaleChanged(scale, c->scale_)) rescaled.push_back(c);
        for (Collider* c : b->triggers_) {
            if (c->onBodyObject_ && ScaleChanged(scale, c->scale_))
                rescaled.push_back(c);
            else
                PlaceBodyTrigger(c);
        }
        for (Collider* c : rescaled) ColliderChanged(c, false);
    }
    // Comes last, so that new objects enter the broadphase at the poses this sync has settled.
    FlushInserts();
}

void PhysicsWorld::Step(float dt) {
    // A step without time would move nothing and leave Bullet no interval to derive velocities
    // from.
    if (dt <= 0) return;
    SyncTransforms();
    BuildJoints();
    for (Rigidbody* b : bodies_) {
        btRigidBody* rb = b->rb_.get();
        if (b->isKinematic_) {
            if (b->hasMovePosition_ || b->hasMoveRotation_) {
                // Unlike a moved transform, a requested move leaves the interpolation pose behind.
                // Bullet turns the difference into a velocity that carries touching bodies along:
                // 0.1 units in a step of 0.02 gives 5 units per second.
                btTransform pose = rb->getWorldTransform();
                if (b->hasMovePosition_) pose.setOrigin(ToBt(b->movePosition_));
                if (b->hasMoveRotation_) pose.setRotation(ToBt(b->moveRotation_));
                rb->setWorldTransform(pose);
            }
        } else {
            // Past its sleep time the body gets 2e9, above the limit of 1e9, which tells Bullet it
            // is willing to sleep; the island rests once all its bodies are. Otherwise the time is
            // set back to 0.
            if (rb->isActive()) rb->setDeactivationTime(b->restTimer_ >= b->sleepTime_ ? kSleepNow : 0);
        }
        // Kept from before the solver changes it through contacts.
        b->preStepVelocity_ = FromBt(rb->getLinearVelocity());
        if (rb->isActive())
            for (Collider* c : b->triggers_) PlaceBodyTrigger(c);
    }
    // With zero substeps Bullet runs a single step of exactly dt, without carrying time over or
    // interpolating poses.
    impl_->world->stepSimulation(dt, 0, dt);
    for (Rigidbody* b : bodies_) {
        btRigidBody* rb = b->rb_.get();
        // Read before the next line clears the requests. A sleeping body, or a kinematic one
        // without a request, has no new pose to write back.
        bool moved = b->isKinematic_ ? (b->hasMovePosition_ || b->hasMoveRotation_) : rb->isActive();
        b->hasMovePosition_ = b->hasMoveRotation_ = false;
        if (b->isKinematic_) {
            // Bullet works out a kinematic body's velocity during the step, so the value is read
            // afterwards.
            b->preStepVelocity_ = FromBt(rb->getLinearVelocity());
        } else {
            // Both speeds must be under their thresholds, compared as squares to avoid a root.
            // With a sleep time of 0.5 and steps of 0.02 this takes about 25 slow steps in a row,
            // as one fast step sets the timer back to 0.
            bool slow =
                rb->getLinearVelocity().length2() < b->sleepThreshold_ * b->sleepThreshold_ &&
                rb->getAngularVelocity().length2() < b->sleepAngularThreshold_ * b->sleepAngularThreshold_;
            b->restTimer_ = slow ? b->restTimer_ + dt : 0;
        }
        if (!moved) continue;
        const btTransform& pose = rb->getWorldTransform();
        Transform* t = b->transform();
        if (!IsFinite(FromBt(pose.getOrigin())) || !IsFinite(FromBt(rb->getLinearVelocity()))) {
            // Never hand a broken pose on: put the body back where its transform is, at rest.
            Log::Error("Rigidbody on '" + b->gameObject()->Name() +
                       "' left the finite world; it is reset to rest");
            rb->setWorldTransform(ToBt(t->Position(), t->Rotation()));
            rb->setInterpolationWorldTransform(rb->getWorldTransform());
            rb->setLinearVelocity(btVector3(0, 0, 0));
            rb->setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        t->SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Reading the pose settles the transform, so the next move raises its stamp again.
        (void)t->Position();
        // Marks the step's own write as seen; otherwise the next SyncTransforms would take it for
        // a teleport and wake the body.
        b->stamp_ = t->ChangeStamp();
    }
    // Runs after the poses are written back, so contact handling sees the transforms of this step.
    contacts_.AfterStep(*impl_->dispatcher);
}

// ---- Queries ------------------------------------------------------------------------------------------

bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int mask, bool hitTriggers,
                           RaycastHit* hit, std::vector<RaycastHit>* all) {
    // Colliders added since the last step can be hit at once. Transforms are not synced here, so
    // an object already in the world is tested at the pose of the last sync or step.
    FlushPending();
    FlushInserts();
    return PhysicsQueries::Raycast(*impl_->world, origin, direction, maxDistance, mask, hitTriggers, hit,
                                   all);
}

bool PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance, int mask,
                              bool hitTriggers, RaycastHit* hit, std::vector<RaycastHit>* all) {
    FlushPending();
    FlushInserts();
    return PhysicsQueries::SphereCast(*impl_->world, origin, radius, direction, maxDistance, mask,
                                      hitTriggers, hit, all);
}

int PhysicsWorld::Overlap(Vector3 center, float radius, int mask, bool hitTriggers,
                          std::vector<Collider*>* out, bool firstOnly) {
    // The order matters: registering a waiting collider only queues its object, and the second
    // call then puts it into the broadphase.
    FlushPending();
    FlushInserts();
    return PhysicsQueries::Overlap(*impl_->world, center, radius, mask, hitTriggers, out, firstOnly);
}

}  // namespace bw
