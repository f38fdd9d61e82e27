#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class btRigidBody;
class btCompoundShape;

namespace bw {

class Collider;
class PhysicsWorld;

enum class ForceMode {
    Force,           // newtons, over the step: dv = F / m * dt
    Acceleration,    // ignores mass: dv = a * dt
    Impulse,         // at once: dv = J / m
    VelocityChange,  // at once, ignores mass: dv = v
};

enum class CollisionDetectionMode { Discrete, Continuous };

// Bit flags; combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
    FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
    FreezeAll = FreezePosition | FreezeRotation,
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

// A simulated body. Its pose is the object's transform: the centre of mass sits at the object's origin.
// A dynamic body writes its pose to the transform after every step; moving the transform teleports it.
// A kinematic body follows MovePosition/MoveRotation, pushing dynamic bodies on its way, or its transform
// (a teleport). Forces and velocity changes on a kinematic body are ignored.
class Rigidbody final : public Component {
public:
    Rigidbody();
    ~Rigidbody() override;

    float Mass() const { return mass_; }
    void SetMass(float mass);
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);
    CollisionDetectionMode DetectionMode() const { return detectionMode_; }
    void SetDetectionMode(CollisionDetectionMode mode);
    // Off: the body and its colliders meet nothing (it still moves).
    bool DetectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);

    // A body slower than both thresholds (m/s and rad/s) for SleepTime seconds falls asleep.
    float SleepThreshold() const { return sleepThreshold_; }
    float SleepAngularThreshold() const { return sleepAngularThreshold_; }
    void SetSleepThresholds(float linear, float angular);
    float SleepTime() const { return sleepTime_; }
    void SetSleepTime(float seconds);

    Vector3 Velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 AngularVelocity() const;  // radians per second
    void SetAngularVelocity(Vector3 w);
    Vector3 Position() const;
    Quaternion Rotation() const;
    // Velocity of the body at a world point.
    Vector3 GetPointVelocity(Vector3 worldPoint) const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // A push away from `position` that falls off linearly to zero at `radius` (no falloff for radius 0);
    // `upwardsModifier` lowers the apparent centre so bodies are thrown up.
    void AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier = 0.0f,
                           ForceMode mode = ForceMode::Force);

    // Kinematic: the body reaches this pose at the next step and pushes dynamic bodies on its way; its
    // triggers meet what overlaps the new pose. Dynamic: teleports.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool InWorld() const { return inWorld_; }
    // The solid colliders that make up the body's shape.
    const std::vector<Collider*>& Solids() const { return solids_; }

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class ContactTracker;
    bool Usable(const char* what) const;
    bool CheckFinite(Vector3 v, const char* what) const;
    std::string Describe() const;
    bool Dynamic() const { return !isKinematic_; }

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    CollisionDetectionMode detectionMode_ = CollisionDetectionMode::Discrete;
    bool detectCollisions_ = true;
    float sleepThreshold_ = 0.1f;
    float sleepAngularThreshold_ = 0.15f;
    float sleepTime_ = 0.2f;

    // World bookkeeping, owned by PhysicsWorld.
    std::unique_ptr<btRigidBody> rb_;
    std::unique_ptr<btCompoundShape> compound_;
    std::vector<Collider*> solids_;    // non-trigger colliders, in compound child order
    std::vector<Collider*> triggers_;  // trigger colliders that follow the body
    bool inWorld_ = false;
    bool awaitingInsert_ = false;  // enters the broadphase at the next sync
    bool direct_ = false;          // the single solid collider's shape is used without a compound
    std::uint64_t stamp_ = 0;
    float restTimer_ = 0;
    Vector3 preStepVelocity_;
    bool hasMovePosition_ = false, hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    std::size_t listIndex_ = 0;
};

}  // namespace bw
