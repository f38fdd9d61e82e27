/*
 * Keeps a body's settings and passes motion calls to its Bullet body, while PhysicsWorld decides
 * when that body exists in the simulation. Setters store their value in or out of the world; some
 * then write to Bullet directly, others ask PhysicsWorld to apply the change. Force and velocity
 * calls check their arguments first, then that the body is in the world, then drop out silently if
 * it is kinematic, and finish by waking the body. The Bullet pointer is touched only while
 * inWorld_ is true. Enabling adds the body to PhysicsWorld, and disabling or destroying removes
 * it.
 */
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BulletConvert.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace bw {

BW_COMPONENT(Rigidbody);

// Both are defined here because the header only forward-declares the Bullet types held by
// unique_ptr, and deleting them needs the complete types included above.
Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

std::string Rigidbody::Describe() const {
    return "Rigidbody on '" + (gameObject() ? gameObject()->Name() : std::string("?")) + "'";
}

// Gate for calls that reach into rb_. It logs which call was refused, so callers just return on
// false.
bool Rigidbody::Usable(const char* what) const {
    if (inWorld_) return true;
    Log::Error(Describe() + ": " + what +
               " needs the body in the world (its object is inactive or it is disabled)");
    return false;
}

bool Rigidbody::CheckFinite(Vector3 v, const char* what) const {
    if (IsFinite(v)) return true;
    Log::Error(Describe() + ": " + what + " is not a finite vector; ignored");
    return false;
}

namespace {
// The isfinite test turns away NaN and infinity; zero passes, so no drag and a zero threshold are
// valid.
bool NonNegative(float v) {
    return std::isfinite(v) && v >= 0;
}
}  // namespace

void Rigidbody::SetMass(float mass) {
    // NaN <= 0 is false, so only the isfinite test catches a NaN mass. A refused value leaves the
    // old mass in place.
    if (!std::isfinite(mass) || mass <= 0) {
        Log::Error(Describe() + ": mass " + std::to_string(mass) + " must be positive; ignored");
        return;
    }
    mass_ = mass;
    PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::SetDrag(float drag) {
    if (!NonNegative(drag)) {
        Log::Error(Describe() + ": drag " + std::to_string(drag) + " must not be negative; ignored");
        return;
    }
    drag_ = drag;
    // Bullet multiplies velocity by (1 - damping)^dt, so this conversion gives a decay of
    // exp(-drag * dt) and keeps damping below 1 for moderate drag. With drag 1 the damping is
    // about 0.632, and a 0.02 s step keeps about 98% of the speed. setDamping takes both values,
    // so the angular one is passed again unchanged.
    if (inWorld_) rb_->setDamping(1.0f - std::exp(-drag_), 1.0f - std::exp(-angularDrag_));
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!NonNegative(drag)) {
        Log::Error(Describe() + ": angular drag " + std::to_string(drag) + " must not be negative; ignored");
        return;
    }
    angularDrag_ = drag;
    if (inWorld_) rb_->setDamping(1.0f - std::exp(-drag_), 1.0f - std::exp(-angularDrag_));
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_) return;
    useGravity_ = use;
    PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (inWorld_ && !kinematic) {
        // A body let go starts from rest, whatever its moves computed.
        rb_->setLinearVelocity(btVector3(0, 0, 0));
        rb_->setAngularVelocity(btVector3(0, 0, 0));
    }
    // Pending kinematic targets are dropped on a switch either way, so an old MovePosition cannot
    // take effect after a later switch back.
    hasMovePosition_ = hasMoveRotation_ = false;
    PhysicsWorld::Get().BodyFlagsChanged(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::SetDetectionMode(CollisionDetectionMode mode) {
    detectionMode_ = mode;
    PhysicsWorld::Get().BodySettingsChanged(this);
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detect == detectCollisions_) return;
    detectCollisions_ = detect;
    PhysicsWorld::Get().BodyFlagsChanged(this);
}

void Rigidbody::SetSleepThresholds(float linear, float angular) {
    // The two thresholds are taken or refused together: one bad value leaves both as they were.
    if (!NonNegative(linear) || !NonNegative(angular)) {
        Log::Error(Describe() + ": sleep thresholds must not be negative; ignored");
        return;
    }
    sleepThreshold_ = linear;
    sleepAngularThreshold_ = angular;
    if (inWorld_) rb_->setSleepingThresholds(linear, angular);
}

void Rigidbody::SetSleepTime(float seconds) {
    if (!NonNegative(seconds)) {
        Log::Error(Describe() + ": sleep time " + std::to_string(seconds) + " must not be negative; ignored");
        return;
    }
    // Bullet is not told about this time; it is only stored here, and Sleep copies it into
    // restTimer_.
    sleepTime_ = seconds;
}

Vector3 Rigidbody::Velocity() const {
    return inWorld_ ? FromBt(rb_->getLinearVelocity()) : Vector3::Zero();
}

void Rigidbody::SetVelocity(Vector3 v) {
    // The order of the tests means at most one error is logged per call, and a kinematic body
    // ignores the call without any.
    if (!CheckFinite(v, "velocity") || !Usable("SetVelocity") || isKinematic_) return;
    // The product is per axis, so an axis whose linear factor is 0 gets no velocity. Bullet's
    // setter does not apply the factor itself.
    rb_->setLinearVelocity(ToBt(v) * rb_->getLinearFactor());
    WakeUp();
}

Vector3 Rigidbody::AngularVelocity() const {
    return inWorld_ ? FromBt(rb_->getAngularVelocity()) : Vector3::Zero();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    if (!CheckFinite(w, "angular velocity") || !Usable("SetAngularVelocity") || isKinematic_) return;
    rb_->setAngularVelocity(ToBt(w) * rb_->getAngularFactor());
    WakeUp();
}

Vector3 Rigidbody::Position() const {
    // Outside the world there is no simulated pose to read, so the transform answers instead.
    return inWorld_ ? FromBt(rb_->getWorldTransform().getOrigin()) : transform()->Position();
}

Quaternion Rigidbody::Rotation() const {
    return inWorld_ ? FromBt(rb_->getWorldTransform().getRotation()) : transform()->Rotation();
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
    if (!inWorld_) return Vector3::Zero();
    // Bullet wants the offset from the centre of mass in world axes and returns v + w x r. A body
    // at rest spinning at (0, 2, 0) gives (0, 0, -2) at offset (1, 0, 0).
    return FromBt(rb_->getVelocityInLocalPoint(ToBt(worldPoint) - rb_->getWorldTransform().getOrigin()));
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (!CheckFinite(force, "force") || !Usable("AddForce") || isKinematic_) return;
    btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            rb_->applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            // Bullet divides by the mass, so multiplying first cancels it: mass 4 and acceleration
            // 3 give a force of 12, and 12 / 4 is 3 again.
            rb_->applyCentralForce(f * mass_);
            break;
        case ForceMode::Impulse:
            rb_->applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            rb_->applyCentralImpulse(f * mass_);
            break;
    }
    WakeUp();
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (!CheckFinite(torque, "torque") || !Usable("AddTorque") || isKinematic_) return;
    btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            rb_->applyTorque(t);
            break;
        case ForceMode::Impulse:
            rb_->applyTorqueImpulse(t);
            break;
        // Mass-free modes change the spin directly: over one step for acceleration, at once otherwise.
        case ForceMode::Acceleration:
            // Going through applyTorque would bring in the inertia tensor, so the velocity is
            // written directly and the angular factor has to be applied by hand. A value of 10
            // with a 0.02 s step adds 0.2 rad/s.
            rb_->setAngularVelocity(rb_->getAngularVelocity() +
                                    t * Time::FixedDeltaTime() * rb_->getAngularFactor());
            break;
        case ForceMode::VelocityChange:
            rb_->setAngularVelocity(rb_->getAngularVelocity() + t * rb_->getAngularFactor());
            break;
    }
    WakeUp();
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (!CheckFinite(force, "force") || !CheckFinite(position, "force position") ||
        !Usable("AddForceAtPosition") || isKinematic_)
        return;
    btVector3 f = ToBt(force);
    // Arm from the centre of mass in world axes. A force that does not point along it also adds a
    // torque of rel x force.
    btVector3 rel = ToBt(position) - rb_->getWorldTransform().getOrigin();
    switch (mode) {
        case ForceMode::Force:
            rb_->applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            rb_->applyForce(f * mass_, rel);
            break;
        case ForceMode::Impulse:
            rb_->applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            rb_->applyImpulse(f * mass_, rel);
            break;
    }
    WakeUp();
}

void Rigidbody::AddExplosionForce(float force, Vector3 position, float radius, float upwardsModifier,
                                  ForceMode mode) {
    if (!std::isfinite(force) || !std::isfinite(upwardsModifier) || !NonNegative(radius)) {
        Log::Error(Describe() +
                   ": explosion force and modifier must be finite and the radius not negative; ignored");
        return;
    }
    if (!CheckFinite(position, "explosion position") || !Usable("AddExplosionForce") || isKinematic_) return;
    Vector3 center = Position();
    float distance = Vector3::Distance(center, position);
    // Radius 0 means unlimited reach, so it skips both this cut-off and the division below.
    if (radius > 0 && distance > radius) return;
    // With force 100, radius 10 and distance 4 the falloff is 0.6 and the push is 60. The distance
    // is measured to the real position, not the lowered one.
    float falloff = radius > 0 ? 1.0f - distance / radius : 1.0f;
    // Lowering the source tilts the push upwards: a body at (3, 0, 0), a blast at the origin and a
    // modifier of 2 give the direction (3, 2, 0) before normalizing.
    Vector3 dir = center - (position - Vector3::Up() * upwardsModifier);
    // A body exactly at the lowered centre has no direction to normalize, so it is pushed straight
    // up.
    dir = dir.SqrMagnitude() > 0 ? dir.Normalized() : Vector3::Up();
    AddForce(dir * (force * falloff), mode);
}

void Rigidbody::MovePosition(Vector3 position) {
    if (!CheckFinite(position, "move position") || !Usable("MovePosition")) return;
    if (isKinematic_) {
        // Only the target is recorded; neither the Bullet pose nor the transform changes here. A
        // second call before the target is used replaces the first.
        movePosition_ = position;
        hasMovePosition_ = true;
        return;
    }
    btTransform pose = rb_->getWorldTransform();
    pose.setOrigin(ToBt(position));
    rb_->setWorldTransform(pose);
    // Bullet keeps a separate pose for interpolation; left alone, it would still hold the place
    // the body was teleported from.
    rb_->setInterpolationWorldTransform(pose);
    transform()->SetPosition(position);
    WakeUp();
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    // A zero quaternion has no direction and cannot be normalized, so it is refused along with
    // non-finite ones.
    if (!IsFinite(rotation) || Quaternion::Dot(rotation, rotation) <= 0) {
        Log::Error(Describe() + ": move rotation is not a finite rotation; ignored");
        return;
    }
    if (!Usable("MoveRotation")) return;
    rotation = rotation.Normalized();
    if (isKinematic_) {
        moveRotation_ = rotation;
        hasMoveRotation_ = true;
        return;
    }
    btTransform pose = rb_->getWorldTransform();
    // Only the rotation of the current pose is replaced, so the position stays, as does the body's
    // velocity.
    pose.setRotation(ToBt(rotation));
    rb_->setWorldTransform(pose);
    rb_->setInterpolationWorldTransform(pose);
    transform()->SetRotation(rotation);
    WakeUp();
}

void Rigidbody::Sleep() {
    if (!Usable("Sleep") || isKinematic_) return;
    rb_->setLinearVelocity(btVector3(0, 0, 0));
    rb_->setAngularVelocity(btVector3(0, 0, 0));
    // The force variant sets the state even where setActivationState would refuse to leave a state
    // that disables deactivation.
    rb_->forceActivationState(ISLAND_SLEEPING);
    // The rest timer is filled as if the body had already been at rest for the whole sleep time;
    // WakeUp sets it back to 0.
    restTimer_ = sleepTime_;
}

void Rigidbody::WakeUp() {
    // Returns quietly instead of logging like Usable, so it can be called on a body outside the
    // world.
    if (!inWorld_ || isKinematic_) return;
    if (rb_->getActivationState() != ACTIVE_TAG) rb_->forceActivationState(ACTIVE_TAG);
    // Without clearing both timers, the rest time gathered earlier would still count towards
    // falling asleep again.
    rb_->setDeactivationTime(0);
    restTimer_ = 0;
}

bool Rigidbody::IsSleeping() const {
    return inWorld_ && !isKinematic_ && rb_->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Reflect(FieldVisitor& v) {
    if (!v.IsLoading()) {
        Field(v, "mass", mass_);
        Field(v, "drag", drag_);
        Field(v, "angularDrag", angularDrag_);
        Field(v, "useGravity", useGravity_);
        Field(v, "isKinematic", isKinematic_);
        Field(v, "constraints", constraints_);
        Field(v, "collisionDetectionMode", detectionMode_);
        Field(v, "detectCollisions", detectCollisions_);
        Field(v, "sleepThreshold", sleepThreshold_);
        Field(v, "sleepAngularThreshold", sleepAngularThreshold_);
        Field(v, "sleepTime", sleepTime_);
        return;
    }
    // Loaded values go through the setters, which refuse bad ones.
    float mass = mass_, drag = drag_, angularDrag = angularDrag_, sleepLinear = sleepThreshold_,
          sleepAngular = sleepAngularThreshold_, sleepTime = sleepTime_;
    // The locals start from the current values, so a field the visitor leaves untouched ends up
    // unchanged.
    bool useGravity = useGravity_, kinematic = isKinematic_, detect = detectCollisions_;
    RigidbodyConstraints constraints = constraints_;
    CollisionDetectionMode mode = detectionMode_;
    Field(v, "mass", mass);
    Field(v, "drag", drag);
    Field(v, "angularDrag", angularDrag);
    Field(v, "useGravity", useGravity);
    Field(v, "isKinematic", kinematic);
    Field(v, "constraints", constraints);
    Field(v, "collisionDetectionMode", mode);
    Field(v, "detectCollisions", detect);
    Field(v, "sleepThreshold", sleepLinear);
    Field(v, "sleepAngularThreshold", sleepAngular);
    Field(v, "sleepTime", sleepTime);
    // The comparisons avoid needless world updates for unchanged values. A loaded NaN differs from
    // everything, so it still reaches the setter and is refused there. The three bool setters
    // called without a comparison make it themselves.
    if (mass != mass_) SetMass(mass);
    if (drag != drag_) SetDrag(drag);
    if (angularDrag != angularDrag_) SetAngularDrag(angularDrag);
    SetUseGravity(useGravity);
    SetIsKinematic(kinematic);
    if (constraints != constraints_) SetConstraints(constraints);
    if (mode != detectionMode_) SetDetectionMode(mode);
    SetDetectCollisions(detect);
    if (sleepLinear != sleepThreshold_ || sleepAngular != sleepAngularThreshold_)
        SetSleepThresholds(sleepLinear, sleepAngular);
    if (sleepTime != sleepTime_) SetSleepTime(sleepTime);
}

void Rigidbody::OnEnable() {
    PhysicsWorld::Get().AddBody(this);
}
void Rigidbody::OnDisable() {
    PhysicsWorld::Get().RemoveBody(this);
}
void Rigidbody::OnDestroy() {
    // Removal is requested here as well as in OnDisable, so where both run, RemoveBody has to
    // accept a body that has already left.
    PhysicsWorld::Get().RemoveBody(this);
}

}  // namespace bw
