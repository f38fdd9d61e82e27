/*
 * Drives a physics body from a wanted heading and a speed fraction. ChangeHeading stores the wish,
 * Update eases the current speed toward it per frame, and FixedUpdate cancels the old horizontal
 * velocity and spin before adding new ones, so motion is rebuilt at each physics step instead of
 * piling up. Blockers are kept as a set of owners; a change of that set's state switches the body
 * to kinematic and back. LateUpdate draws the model between two physics poses first and then sets
 * the camera's follow point from the drawn place.
 */
#include "game/combat/player/PlayerMovementController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TrailRenderer.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/CameraControl.h"
#include "game/items/ArmorInventoryManager.h"

BW_COMPONENT_NAMED(Brackwater::Player::PlayerMovementController, PlayerMovementController);

namespace Brackwater::Player {

namespace {
constexpr float kMinHeading = 1e-5f;

// A vector too short to hold a direction gives zero instead of a division by almost nothing; a NaN
// length fails the comparison and gives zero too. Turn uses that zero to tell that there is
// nowhere to look.
bw::Vector3 SafeNormalized(bw::Vector3 v) {
    float m = v.Magnitude();
    return m > kMinHeading ? v / m : bw::Vector3();
}

// Signed degrees about up from one direction to another; atan2 keeps the small angles a settling turn
// needs, where acos of a dot product near 1 reads as zero.
float YawBetween(bw::Vector3 from, bw::Vector3 to) {
    // From (0, 0, 1) to (1, 0, 0) the cross product is (0, 1, 0), so s is 1, the dot product is 0
    // and the result is +90. Both terms scale with the lengths of the inputs, so these need not be
    // unit vectors.
    float s = bw::Vector3::Dot(bw::Vector3::Up(), bw::Vector3::Cross(from, to));
    return std::atan2(s, bw::Vector3::Dot(from, to)) * bw::Mathf::Rad2Deg;
}

bool Finite(bw::Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float GameTime() {
    return static_cast<float>(bw::Time::TimeSinceStart());
}
}  // namespace

void PlayerMovementController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "MaxMovementSpeed", MaxMovementSpeed);
    bw::Field(v, "MaxRotationSpeed", MaxRotationSpeed);
    bw::Field(v, "cameraTargetTransform", cameraTargetTransform_);
    bw::Field(v, "model", model_);
}

void PlayerMovementController::Awake() {
    rb_ = GetComponent<bw::Rigidbody>();
}

void PlayerMovementController::Start() {
    if (auto* hub = PlayerController::Instance()) animationController_ = hub->PlayerAnimationController();
    if (!rb_)
        bw::Log::Error("PlayerMovementController: " + gameObject()->Name() +
                       " has no Rigidbody; it cannot move");
    // The full-deflection speed is the designer's speed; a run-speed stat only raises the ceiling.
    movementSpeed_ = MaxMovementSpeed;
    // Must follow the copy into movementSpeed_. If the stat turns 8 into 10, full deflection still
    // asks for 8 while Update clamps at 10.
    if (auto* armor = Managers::ArmorInventoryManager::Instance())
        MaxMovementSpeed =
            armor->GetStatFromType(GeneralGameplay::ArmorStat::Stat::RunSpeed, MaxMovementSpeed);
    if (auto* follow = cameraTargetTransform_.Get()) {
        // Once detached, the point no longer inherits the body's turns and moves; LateUpdate
        // places it from here on.
        follow->SetParent(nullptr, true);
        if (auto* camera = Managers::CameraControl::Instance()) camera->SetFollowerTransform(follow);
    }
}

void PlayerMovementController::AddMovementBlocker(const bw::Object* owner, bool) {
    allMovementBlockers_.Add(owner);
}

void PlayerMovementController::RemoveMovementBlocker(const bw::Object* owner) {
    // A removal with nothing left still frees the player, as a removal always has.
    if (!allMovementBlockers_.Remove(owner) && allMovementBlockers_.Empty()) OnBlockedChanged(false);
}

// Also runs when a blocker's object is destroyed or its coroutine dies: the player is never left stuck.
void PlayerMovementController::OnBlockedChanged(bool blocked) {
    if (blocked) {
        SetTrailsOn(false);
        // Stored before the event is raised, so a listener that asks CanMove gets the new answer.
        canMove_ = false;
        OnCanMoveStatusChanged.Raise(false);
        if (auto* rb = rb_.Get()) rb->SetIsKinematic(true);
        return;
    }
    // The body accepts forces again before listeners hear of the release, so a jump or push
    // started in a handler takes effect.
    if (auto* rb = rb_.Get()) rb->SetIsKinematic(false);
    canMove_ = true;
    OnCanMoveStatusChanged.Raise(true);
    SetTrailsOn(true);
}

void PlayerMovementController::SetTrailsOn(bool on) {
    for (auto* trail : gameObject()->GetComponentsInChildren<bw::TrailRenderer>(true)) trail->SetEnabled(on);
}

void PlayerMovementController::ChangeHeading(bw::Vector3 targetForward, float movementPercent01) {
    // A NaN let in here would stick: the eased speed is computed from its own last value, and
    // std::clamp does not remove a NaN.
    if (!Finite(targetForward) || !std::isfinite(movementPercent01)) {
        bw::Log::Error("PlayerMovementController: heading or speed fraction is not a finite number; ignored");
        return;
    }
    // A weak input changes the speed but keeps the last heading, so a player who lets go slows
    // down without swinging round. With a fraction of 0.05 and a speed of 8, the target speed
    // becomes 0.4 and the heading stays.
    if (movementPercent01 > kHeadingThreshold && allMovementBlockers_.Empty()) targetForward_ = targetForward;
    currentMovementMultiplier_ = movementPercent01;
    movementSpeedTarget_ = movementSpeed_ * movementPercent01;
}

// The hash identifies the source of a bonus. Adding it again moves the end time and leaves the
// stored multiplier alone, so one source cannot stack with itself. endTime is a point on the game
// clock, not a duration.
void PlayerMovementController::AddMovementMultiplier(float multiplier, float endTime, int hash) {
    for (auto& m : allMovementMultipliers_)
        if (m.DuplicatePreventionHash == hash) {
            m.EndTime = endTime;
            return;
        }
    allMovementMultipliers_.push_back({endTime, multiplier, hash});
}

void PlayerMovementController::AddJump(float upForce) {
    auto* rb = rb_.Get();
    if (!rb) return;
    // Cancels the present vertical speed so the jump is equally strong when rising or falling: at
    // -3 with an upForce of 6, the changes are +3 and +6, which leaves 6.
    rb->AddForce(bw::Vector3::Up() * -rb->Velocity().y, bw::ForceMode::VelocityChange);
    rb->AddForce(bw::Vector3::Up() * upForce, bw::ForceMode::VelocityChange);
}

void PlayerMovementController::AddMovement(bw::Vector3 movement) {
    if (auto* rb = rb_.Get()) rb->MovePosition(rb->Position() + movement);
}

void PlayerMovementController::PushThis(bw::Vector3 direction) {
    // currentPush_ is a running sum that decays by scaling, so one non-finite push would spoil it
    // for good.
    if (!Finite(direction)) {
        bw::Log::Error("PlayerMovementController: push is not a finite vector; ignored");
        return;
    }
    currentPush_ += direction;
}

void PlayerMovementController::Update() {
    float c = currentMovementSpeed_;
    // The share of the gap closed this frame, which is 0.16 for a frame of 0.02 s. The clamp makes
    // frames longer than 0.125 s land on the target instead of overshooting it.
    float k = bw::Mathf::Clamp01(kEaseRate * bw::Time::DeltaTime());
    currentMovementSpeed_ =
        std::clamp(c + (movementSpeedTarget_ - c) * k, 0.0f, std::max(MaxMovementSpeed, 0.0f));
}

void PlayerMovementController::FixedUpdate() {
    auto* rb = rb_.Get();
    if (!rb) return;
    const float h = bw::Time::DeltaTime();
    // The pose this step starts from; the frame draws between it and the pose the last step reached.
    stepFromPosition_ = rb->Position();
    stepFromRotation_ = rb->Rotation();
    hasStepFrom_ = true;
    bw::Vector3 v = rb->Velocity();
    // Clears the horizontal part so that the movement force added later sets the speed rather than
    // adding to it. Vertical velocity is left to gravity and jumps, and v keeps the value from
    // before this change for ExtraGravity.
    rb->AddForce(bw::Vector3(-v.x, 0, -v.z), bw::ForceMode::VelocityChange);
    // The whole spin: keeping any of it makes the turn add up step after step and swing past the heading.
    rb->AddTorque(rb->AngularVelocity() * -1.0f, bw::ForceMode::VelocityChange);

    if (currentPush_.SqrMagnitude() > 0) {
        rb->AddForce(currentPush_, bw::ForceMode::VelocityChange);
        // The push is applied in full before it decays. At a step of 0.02 s a push of length 5
        // shrinks by 16% to 4.2, then by a fixed 0.04 to 4.16. The fixed part brings it to exactly
        // zero, which scaling alone would only approach.
        currentPush_ = currentPush_ + (bw::Vector3() - currentPush_) * bw::Mathf::Clamp01(kPushDecayRate * h);
        currentPush_ = bw::Vector3::MoveTowards(currentPush_, bw::Vector3(), kPushLinearDecay * h);
    }

    // Held at zero while blocked, so a released player speeds up from rest instead of jumping back
    // to the old speed.
    if (!allMovementBlockers_.Empty()) currentMovementSpeed_ = 0;
    float f = MaxMovementSpeed > 0 ? currentMovementSpeed_ / MaxMovementSpeed : 0.0f;
    Turn(h);
    Animate(f);
    // The bonus is applied after the cap and after the animation fraction, so a boosted player can
    // exceed MaxMovementSpeed while f stays the same.
    float m = SpeedBonus();
    currentMovement_ = SafeNormalized(targetForward_) * (currentMovementSpeed_ * m);
    rb->AddForce(currentMovement_, bw::ForceMode::VelocityChange);
    ExtraGravity(v, h);
    if (Swimming) LeaveWaterTest();
}

// Needs a live rb_, which FixedUpdate has checked. With a target the body faces it at the full
// rate; without one the rate follows the stick, so a released stick stops the turn.
void PlayerMovementController::Turn(float h) {
    auto* rb = rb_.Get();
    bw::Quaternion current = rb->Rotation();
    bw::Vector3 look;
    float t;
    if (auto* target = Target.Get()) {
        look = target->Position() - transform()->Position();
        look.y = 0;
        t = h * MaxRotationSpeed;
    } else {
        look = targetForward_;
        t = h * MaxRotationSpeed * currentMovementMultiplier_;
    }
    look = SafeNormalized(look);
    if (look.SqrMagnitude() == 0) return;
    // At a step of 0.02 s and a rotation speed of 4, t is 0.08. A heading 90 degrees away gives a
    // yaw of 7.2, and 7.2 radians per second over that step turns the body about 8.3 degrees.
    bw::Quaternion wanted = bw::Quaternion::Slerp(current, bw::Quaternion::LookRotation(look), t);
    float a = YawBetween(current * bw::Vector3::Forward(), wanted * bw::Vector3::Forward());
    // Degrees read as radians per second: the body covers a little more than the slerp's share each step.
    rb->AddTorque(bw::Vector3::Up() * a, bw::ForceMode::VelocityChange);
}

void PlayerMovementController::Animate(float f) {
    auto* anim = animationController_.Get();
    if (!anim) return;
    auto* target = Target.Get();
    if (!target) {
        anim->SetMovement(0, f);
        return;
    }
    bw::Vector3 d = target->Position() - transform()->Position();
    d.y = 0;
    d = SafeNormalized(d);
    // Turns the world so that the target lies along +z; u.z is then movement toward it and u.x
    // movement sideways. With the target at +x, b is -90: a heading of +x becomes (0, 0, 1), a run
    // forward, and a heading of +z becomes (-1, 0, 0), a sidestep.
    float b = bw::Vector3::SignedAngle(d, bw::Vector3::Forward(), bw::Vector3::Up());
    bw::Vector3 u = bw::Quaternion::AngleAxis(b, bw::Vector3::Up()) * SafeNormalized(targetForward_);
    anim->SetMovement(f * u.x, f * u.z);
}

float PlayerMovementController::SpeedBonus() {
    float m = 1;
    const float now = GameTime();
    // Bonuses add up: 0.25 and 0.5 give 1.75. Walking from the back lets expired entries be erased
    // without skipping a neighbour.
    for (std::size_t i = allMovementMultipliers_.size(); i-- > 0;) {
        if (allMovementMultipliers_[i].EndTime > now)
            m += allMovementMultipliers_[i].Multiplier;
        else
            allMovementMultipliers_.erase(allMovementMultipliers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return m;
}

void PlayerMovementController::ExtraGravity(bw::Vector3 v, float h) {
    auto* rb = rb_.Get();
    if (Jumping && v.y < 0) {
        JumpTimer += h;
        // Falling gets heavier with time: the factor is 3 until JumpTimer passes 0.5 s, 4 at 1 s,
        // and stays at 5 from 1.5 s on.
        rb->AddForce(bw::Physics::Gravity() * (std::clamp(2.0f * JumpTimer, 1.0f, 3.0f) + 2.0f),
                     bw::ForceMode::Acceleration);
    } else if (GameTime() - lastTimeGrounded_ > kGroundedGrace) {
        rb->AddForce(bw::Physics::Gravity() * 2.0f, bw::ForceMode::Acceleration);
    }
}

void PlayerMovementController::LeaveWaterTest() {
    bw::Transform* t = transform();
    // The ray starts 8 above the player and 1.25 ahead and runs 7.8 down, so it ends 0.2 above the
    // player's own height. Level ground is therefore missed and a higher bank is found.
    bw::Vector3 origin = t->Position() + t->Forward() * 1.25f + bw::Vector3::Up() * 8.0f;
    if (!bw::Physics::Raycast(origin, bw::Vector3::Up() * -1.0f, 7.8f, kGroundMask)) return;
    rb_->AddForce(bw::Vector3::Up() * 10.0f, bw::ForceMode::VelocityChange);
    if (auto* anim = animationController_.Get()) anim->LeaveWater();
}

bw::Vector3 PlayerMovementController::DrawnPosition() const {
    if (auto* model = model_.Get()) return model->Position();
    return transform()->Position();
}

void PlayerMovementController::Interpolate() {
    bw::Transform* model = model_.Get();
    if (!model) return;
    // A blocked body can be moved without a physics step, and before the first step there is no
    // earlier pose, so the model sits exactly on the body.
    if (!canMove_ || !hasStepFrom_) {
        model->SetLocalPosition(bw::Vector3());
        model->SetLocalRotation(bw::Quaternion::Identity());
        return;
    }
    const float step = bw::Time::FixedDeltaTime();
    // The fraction of a step that has passed since the last one: 0.005 s into a step of 0.02 s
    // gives 0.25, a quarter of the way from the old pose to the new one.
    float alpha =
        step > 0 ? static_cast<float>((bw::Time::TimeSinceStart() - bw::Time::FixedTime()) / step) : 1.0f;
    alpha = bw::Mathf::Clamp01(alpha);
    bw::Vector3 from = stepFromPosition_, to = transform()->Position();
    model->SetPosition(from + (to - from) * alpha);
    model->SetRotation(bw::Quaternion::Slerp(stepFromRotation_, transform()->Rotation(), alpha));
}

void PlayerMovementController::LateUpdate() {
    // Has to come first, because DrawnPosition reads the model that this call moves.
    Interpolate();
    auto* follow = cameraTargetTransform_.Get();
    if (!follow) return;
    float k =
        MaxMovementSpeed > 0
            ? bw::Mathf::Clamp01(4.0f * bw::Time::DeltaTime() * currentMovementSpeed_ / MaxMovementSpeed)
            : 0.0f;
    // The lead eases toward one unit ahead of the player at a rate that grows with speed. At rest
    // k is 0, so turning on the spot does not swing the camera.
    pointVector_ = pointVector_ + (transform()->Forward() - pointVector_) * k;
    follow->SetPosition(DrawnPosition() + pointVector_);
}

void PlayerMovementController::NoteGround(const bw::Collision& collision) {
    for (const auto& contact : collision.contacts)
        if (bw::Vector3::Dot(contact.normal, bw::Vector3::Up()) > kGroundNormalDot) {
            lastTimeGrounded_ = GameTime();
            return;
        }
}

void PlayerMovementController::OnCollisionEnter(const bw::Collision& collision) {
    if (collision.collider) OnColliderHit.Raise(*collision.collider);
    NoteGround(collision);
}

void PlayerMovementController::OnCollisionStay(const bw::Collision& collision) {
    NoteGround(collision);
}

}  // namespace Brackwater::Player
