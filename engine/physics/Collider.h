#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicMaterial.h"

class btCollisionShape;
class btCollisionObject;

namespace bw {

class Rigidbody;
class PhysicsWorld;

// Base of every collider. A collider with an enabled Rigidbody on its object or a parent belongs to that body
// (colliders on child objects form one compound body, filtered by the body object's layer); any other
// collider is static.
//
// Calls after each physics step go to every enabled component of the collider's object and, for a compound
// child, of the body's object. Triggers report when at least one side has a body (a kinematic one counts);
// solid contacts when at least one side is a dynamic body. Order within a step: exits, then enters, then
// stays (triggers before solids); within a pair the collider that joined the world first hears first.
// Stay comes every step after the enter step while the pair overlaps.
//
// Enter and exit when things change, as the game's zones, loot sphere and targeting rely on them:
// - Enabling a collider or its object, enabling a Rigidbody, switching a body's collisions back on, or
//   moving an object onto a layer that meets the other reports enter on the next step for whatever already
//   overlaps it, resting bodies included. Nothing is reported at the moment of the change.
// - Disabling a collider, its Rigidbody or its object, switching the body's collisions off, or destroying
//   either object ends its pairs silently: neither side gets an exit. Stand-here zones judge leaving by
//   their own bounds every frame, targeting prunes destroyed enemies, and a pooled pick-up starts each life
//   fresh and is entered again once re-enabled.
// - Destroy is deferred to the end of the frame: until then the object still gets its calls.
// - A layer change that makes a touching pair ignore each other reports exit: both objects live on.
// - A collider disabled inside a call gets no further calls for that step, nor does its partner about it.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    // Offset of the shape in the collider object's local space.
    Vector3 Center() const { return center_; }
    void SetCenter(Vector3 center);
    const PhysicMaterial& Material() const { return material_; }
    void SetMaterial(PhysicMaterial material);

    // The body this collider moves with, or null when static (or not in the world).
    Rigidbody* AttachedRigidbody() const { return body_; }
    // True while the collider takes part in the simulation and queries.
    bool InWorld() const { return registered_; }
    // World-space bounds of the shape (empty bounds at the object when not in the world).
    Bounds WorldBounds() const;
    // The point on the collider nearest to `point`; the point itself when it is inside.
    Vector3 ClosestPoint(Vector3 point) const;

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Builds the shape for this scale with the shape centred on the collider origin (Center is applied by the
    // world). Logs an error naming the bad value and returns null when the size cannot make a shape.
    virtual std::unique_ptr<btCollisionShape> BuildShape(Vector3 scale) const = 0;
    // Closest point in the collider's scaled local frame (centre at the origin); `inside` tells when the
    // point lies inside.
    virtual Vector3 ClosestPointLocal(Vector3 p, Vector3 scale, bool& inside) const = 0;
    virtual void ReflectShape(FieldVisitor& v) {}
    // Call after a shape field changed: the world rebuilds the shape.
    void ShapeChanged();
    std::string Describe() const;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    friend class Rigidbody;

    bool isTrigger_ = false;
    Vector3 center_;
    PhysicMaterial material_;

    // World bookkeeping, owned by PhysicsWorld.
    std::unique_ptr<btCollisionShape> shape_;
    std::unique_ptr<btCollisionObject> object_;  // own object: a static collider or a trigger
    Rigidbody* body_ = nullptr;
    int childIndex_ = -1;  // index in the body's compound shape, -1 when not a compound child
    bool registered_ = false;
    bool awaitingInsert_ = false;  // its own object enters the broadphase at the next sync
    bool onBodyObject_ = false;    // on the same object as its body: follows the body's pose
    std::uint64_t stamp_ = 0;
    Vector3 scale_;
    Vector3 localPosition_;  // pose relative to the body
    Quaternion localRotation_;
    std::size_t listIndex_ = 0;
    std::uint64_t order_ = 0;  // first registration: the earlier collider of a pair is called first
};

}  // namespace bw
