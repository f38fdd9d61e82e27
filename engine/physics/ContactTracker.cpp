/*
 * Turns Bullet's contact manifolds into enter, stay and exit calls. AfterStep matches contact
 * points to the pairs remembered from earlier steps, finds the pairs that ended, then sorts the
 * events and delivers them. byCollider_ lists the keys of pairs_ under each collider, so Forget
 * needn't search every pair; the two must change together. Game code runs only in the last stage
 * and may disable or destroy colliders, so each event is checked again before each call.
 */
#include "engine/physics/ContactTracker.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace bw {

void ContactTracker::Link(const PairKey& key) {
    byCollider_[key.a].push_back(key);
    byCollider_[key.b].push_back(key);
}

// Fills the gap with the last key instead of shifting the rest, and drops an emptied list so that
// ids of gone colliders don't pile up.
void ContactTracker::Unlink(std::uint64_t collider, const PairKey& key) {
    auto it = byCollider_.find(collider);
    if (it == byCollider_.end()) return;
    auto& keys = it->second;
    // From the back: the pair dropped is most often a recent one; the order of the rest does not matter.
    for (std::size_t i = keys.size(); i-- > 0;)
        if (keys[i] == key) {
            keys[i] = keys.back();
            keys.pop_back();
            break;
        }
    if (keys.empty()) byCollider_.erase(it);
}

// The key lives inside the map node, so both unlinks must come before the erase. Returns the next
// iterator, which lets AfterStep erase while looping.
std::unordered_map<ContactTracker::PairKey, ContactTracker::Pair, ContactTracker::PairKeyHash>::iterator
ContactTracker::Erase(std::unordered_map<PairKey, Pair, PairKeyHash>::iterator it) {
    Unlink(it->first.a, it->first);
    Unlink(it->first.b, it->first);
    return pairs_.erase(it);
}

// Ends all of the collider's pairs without exit events. When a callback leads here during
// delivery, the pair's remaining enter and stay calls are dropped too, since the live check no
// longer finds it.
void ContactTracker::Forget(Collider* c) {
    auto mine = byCollider_.find(c->InstanceId());
    if (mine == byCollider_.end()) return;
    // The list is moved out first because Unlink edits byCollider_ during the loop.
    const std::vector<PairKey> keys = std::move(mine->second);
    byCollider_.erase(mine);
    for (const PairKey& key : keys) {
        pairs_.erase(key);
        Unlink(key.a == c->InstanceId() ? key.b : key.a, key);
    }
}

namespace {

// Any component other than these engine types and colliders counts as a receiver, whether or not
// it overrides a callback. The typeid tests match exact types only, so a class derived from
// Rigidbody would count.
bool HasReceivers(GameObject* go) {
    for (auto& c : go->Components()) {
        const std::type_info& t = typeid(*c);
        if (t == typeid(Transform) || t == typeid(Rigidbody) || t == typeid(FixedJoint) ||
            dynamic_cast<Collider*>(c.get()))
            continue;
        return true;
    }
    return false;
}

// Looks at the same objects that deliver calls: the collider's own and, for a compound child, the
// body's.
bool SideHasReceivers(Collider* c) {
    if (HasReceivers(c->gameObject())) return true;
    Rigidbody* b = c->AttachedRigidbody();
    return b && b->gameObject() != c->gameObject() && HasReceivers(b->gameObject());
}

// The order matters: events are sorted by these values, so exits go out first and stays last.
enum class Phase { Exit, Enter, Stay };

// Holds Refs and copied values because earlier callbacks may destroy the colliders before this
// event's turn.
struct ContactEvent {
    Phase phase;
    bool trigger;
    std::uint64_t ka, kb;  // pair key
    std::uint64_t oa, ob;  // call order
    Ref<Collider> a, b;
    Vector3 velocityA, velocityB;
    std::vector<ContactPoint> contacts;  // seen from a
};

// A static collider is never awake; a kinematic body always counts as awake, even when Bullet has
// it sleeping.
bool Awake(Collider* c) {
    Rigidbody* b = c->AttachedRigidbody();
    return b && (b->IsKinematic() || !b->IsSleeping());
}

// Events are stored as seen from a, so b's view flips the normals and the velocity difference. If
// a moves at 3 and b at 1 along X, a receives -2 and b receives 2.
Collision MakeCollision(Collider& self, Collider& other, const ContactEvent& e, bool selfIsA) {
    Collision col;
    col.collider = &other;
    col.rigidbody = other.AttachedRigidbody();
    col.gameObject = other.gameObject();
    col.transform = other.transform();
    if (e.phase != Phase::Exit) {
        col.relativeVelocity = selfIsA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        col.contacts.reserve(e.contacts.size());
        for (ContactPoint p : e.contacts) {
            if (!selfIsA) p.normal = -p.normal;
            p.thisCollider = &self;
            p.otherCollider = &other;
            col.contacts.push_back(p);
        }
    }
    return col;
}

}  // namespace

void ContactTracker::AfterStep(btCollisionDispatcher& dispatcher) {
    // Raised before use, so a new pair, whose mark is 0, counts as not yet seen in this step.
    ++stepCount_;
    std::vector<ContactEvent> events;
    // The solver has already changed the current velocity, so the one saved before the step is
    // used.
    auto velocityOf = [](Collider* c) {
        Rigidbody* b = c->body_;
        return b ? b->preStepVelocity_ : Vector3::Zero();
    };
    int n = dispatcher.getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& mp = m->getContactPoint(p);
            // Looked up for each point, not once per manifold: points on a compound body can
            // belong to different child colliders.
            Collider* c0 = PhysicsWorld::ColliderOf(o0, mp.m_index0);
            Collider* c1 = PhysicsWorld::ColliderOf(o1, mp.m_index1);
            if (!c0 || !c1 || c0 == c1) continue;
            bool trigger = c0->IsTrigger() || c1->IsTrigger();
            // Triggers count real overlap only; solids count every point Bullet keeps.
            if (trigger && mp.getDistance() > 0) continue;
            // Bullet may list the two objects either way round. Putting the earlier registration
            // first gives the pair a single key: orders 7 and 3 make the collider with 3 a.
            bool swap = c1->order_ < c0->order_;
            Collider* a = swap ? c1 : c0;
            Collider* b = swap ? c0 : c1;
            PairKey key{a->InstanceId(), b->InstanceId()};
            auto [it, inserted] = pairs_.try_emplace(key, Pair{a, b, 0, trigger, -1});
            if (inserted) Link(key);
            Pair& pair = it->second;
            // Only the pair's first point in a step makes an event; later points, even from
            // another manifold, add contacts to it.
            if (pair.seen != stepCount_) {
                pair.seen = stepCount_;
                pair.eventIndex = -1;
                // The pair is tracked even if nobody listens, so a receiver added during the
                // overlap gets stay, not a late enter.
                if (SideHasReceivers(a) || SideHasReceivers(b)) {
                    pair.eventIndex = static_cast<int>(events.size());
                    events.push_back({inserted ? Phase::Enter : Phase::Stay,
                                      trigger,
                                      key.a,
                                      key.b,
                                      a->order_,
                                      b->order_,
                                      a,
                                      b,
                                      velocityOf(a),
                                      velocityOf(b),
                                      {}});
                }
            }
            if (trigger || pair.eventIndex < 0) continue;
            ContactPoint cp;
            cp.point = (FromBt(mp.getPositionWorldOnA()) + FromBt(mp.getPositionWorldOnB())) * 0.5f;
            // Bullet's normal points from body 1 into body 0.
            Vector3 normal = FromBt(mp.m_normalWorldOnB);
            cp.normal = swap ? -normal : normal;
            cp.separation = mp.getDistance();
            events[pair.eventIndex].contacts.push_back(cp);
        }
    }
    for (auto it = pairs_.begin(); it != pairs_.end();) {
        Pair& p = it->second;
        if (p.seen == stepCount_) {
            ++it;
            continue;
        }
        // Bullet does not look at two resting solids again: they still touch.
        if (!p.trigger && !Awake(p.a) && !Awake(p.b)) {
            // The pair is kept without an event, so when contact is reported again it continues as
            // stay rather than a second enter.
            p.seen = stepCount_;
            ++it;
            continue;
        }
        // Both colliders are read here without a null check, so a collider must go through Forget
        // before it is destroyed.
        if (SideHasReceivers(p.a) || SideHasReceivers(p.b))
            events.push_back({Phase::Exit,
                              p.trigger,
                              it->first.a,
                              it->first.b,
                              p.a->order_,
                              p.b->order_,
                              p.a,
                              p.b,
                              {},
                              {},
                              {}});
        it = Erase(it);
    }
    if (events.empty()) return;
    // Manifold and hash map order are arbitrary; sorting by phase, trigger flag and registration
    // order makes the calls predictable.
    std::sort(events.begin(), events.end(), [](const ContactEvent& x, const ContactEvent& y) {
        if (x.phase != y.phase) return x.phase < y.phase;
        if (x.trigger != y.trigger) return x.trigger > y.trigger;
        return x.oa != y.oa ? x.oa < y.oa : x.ob < y.ob;
    });

    // An exit's pair has already been erased, so only the colliders are checked. Enter and stay
    // also need the pair to be still tracked.
    auto live = [this](const ContactEvent& e, Collider*& a, Collider*& b) {
        a = e.a.Get();
        b = e.b.Get();
        if (!a || !b || !a->registered_ || !b->registered_) return false;
        if (e.phase == Phase::Exit) return true;
        return pairs_.count(PairKey{e.ka, e.kb}) != 0;
    };
    auto deliver = [&](const ContactEvent& e, Collider& self, Collider& other, bool selfIsA) {
        GameObject* targets[2] = {self.gameObject(), nullptr};
        if (Rigidbody* body = self.AttachedRigidbody(); body && body->gameObject() != self.gameObject())
            targets[1] = body->gameObject();
        Collision col;
        if (!e.trigger) col = MakeCollision(self, other, e, selfIsA);
        for (GameObject* go : targets) {
            if (!go) continue;
            // A callback may add or remove components, which would break a loop over the live
            // list. Ids are copied and looked up again before each call, so a component added
            // meanwhile doesn't hear this event.
            std::vector<ObjectId> ids;
            ids.reserve(go->Components().size());
            for (auto& c : go->Components()) ids.push_back(c->Id());
            for (ObjectId id : ids) {
                auto* comp = static_cast<Component*>(ObjectTable::Get(id));
                if (!comp || !comp->IsActiveAndEnabled()) continue;
                Collider* a;
                Collider* b;
                // Returns rather than continues: once the pair is gone, nobody else on this side
                // should hear of it.
                if (!live(e, a, b)) return;
                if (e.trigger) {
                    if (e.phase == Phase::Enter)
                        comp->OnTriggerEnter(other);
                    else if (e.phase == Phase::Stay)
                        comp->OnTriggerStay(other);
                    else
                        comp->OnTriggerExit(other);
                } else {
                    if (e.phase == Phase::Enter)
                        comp->OnCollisionEnter(col);
                    else if (e.phase == Phase::Stay)
                        comp->OnCollisionStay(col);
                    else
                        comp->OnCollisionExit(col);
                }
            }
        }
    };
    for (const ContactEvent& e : events) {
        Collider* a;
        Collider* b;
        if (!live(e, a, b)) continue;
        deliver(e, *a, *b, true);
        // The calls on a's side may have ended the pair before b's turn.
        if (!live(e, a, b)) continue;
        deliver(e, *b, *a, false);
    }
}

}  // namespace bw
