#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/OwnerSet.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/player/PlayerAnimationController.h"

namespace bw {
class Collider;
}  // namespace bw

namespace Brackwater::Player {

// Moves the player's rigid body: eases the speed each frame, sets the horizontal velocity, the turn, the
// knock-back and the extra gravity each physics step, and places the camera's follow point late in the frame.
class PlayerMovementController : public bw::Component {
public:
    struct MovementMultiplier {
        float EndTime = 0;
        float Multiplier = 0;
        int DuplicatePreventionHash = 0;
    };

    static constexpr float kEaseRate = 8.0f;
    static constexpr float kHeadingThreshold = 0.1f;
    static constexpr float kPushDecayRate = 8.0f;
    static constexpr float kPushLinearDecay = 2.0f;
    static constexpr float kGroundedGrace = 0.025f;
    static constexpr float kGroundNormalDot = 0.25f;
    static constexpr int kGroundMask = 8;

    bw::Event<bool> OnCanMoveStatusChanged;
    bw::Event<bw::Collider&> OnColliderHit;

    float MaxMovementSpeed = 8;
    float MaxRotationSpeed = 4;
    bw::Ref<bw::Transform> Target;
    bool Swimming = false;
    bool Jumping = false;
    float JumpTimer = 0;

    void AddMovementBlocker(const bw::Object* owner, bool onStopOnly);
    void RemoveMovementBlocker(const bw::Object* owner);
    // A blocker for a coroutine's waits: it leaves when the token dies, however the coroutine ends.
    [[nodiscard]] bw::OwnerSet::Token HoldMovementBlocker() { return allMovementBlockers_.Hold(); }
    bool CanMove() const { return canMove_; }
    bool IsStopped() const { return allMovementBlockers_.Any(); }

    void ChangeHeading(bw::Vector3 targetForward, float movementPercent01);
    void AddMovementMultiplier(float multiplier, float endTime, int duplicatePreventionHash);
    void AddJump(float upForce);
    void AddMovement(bw::Vector3 movement);
    void PushThis(bw::Vector3 direction);

    float LastTimeGrounded() const { return lastTimeGrounded_; }
    bw::Vector3 CurrentMovement() const { return currentMovement_; }
    float CurrentMovementSpeed() const { return currentMovementSpeed_; }
    float MovementSpeed() const { return movementSpeed_; }
    float MovementSpeedTarget() const { return movementSpeedTarget_; }
    bw::Vector3 TargetForward() const { return targetForward_; }
    bw::Vector3 CurrentPush() const { return currentPush_; }
    const std::vector<MovementMultiplier>& Multipliers() const { return allMovementMultipliers_; }
    bw::Transform* CameraTargetTransform() const { return cameraTargetTransform_.Get(); }
    // Where the player is drawn this frame: between the last two physics poses while the body is free, so
    // a frame rate that is no multiple of the physics rate shows no judder.
    bw::Vector3 DrawnPosition() const;

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnCollisionEnter(const bw::Collision& collision) override;
    void OnCollisionStay(const bw::Collision& collision) override;

private:
    void OnBlockedChanged(bool blocked);
    void SetTrailsOn(bool on);
    void Turn(float h);
    void Animate(float f);
    float SpeedBonus();
    void ExtraGravity(bw::Vector3 velocity, float h);
    void LeaveWaterTest();
    void NoteGround(const bw::Collision& collision);
    void Interpolate();

    bw::Ref<bw::Rigidbody> rb_;
    bw::Ref<bw::Transform> cameraTargetTransform_;
    bw::Ref<bw::Transform> model_;
    bw::Vector3 stepFromPosition_;
    bw::Quaternion stepFromRotation_;
    bool hasStepFrom_ = false;
    bw::Ref<PlayerAnimationController> animationController_;
    std::vector<MovementMultiplier> allMovementMultipliers_;
    bw::OwnerSet allMovementBlockers_;
    bw::Subscription blockedChanged_ = allMovementBlockers_.OnStateChanged.Subscribe([this](bool blocked) {
        if (!IsDestroyRequested()) OnBlockedChanged(blocked);
    });
    float lastTimeGrounded_ = 0;
    float movementSpeed_ = 8;
    float movementSpeedTarget_ = 0;
    bw::Vector3 currentMovement_;
    float currentMovementSpeed_ = 0;
    bw::Vector3 targetForward_{0, 0, 1};
    bw::Vector3 currentPush_;
    float currentMovementMultiplier_ = 0;
    bool canMove_ = true;
    bw::Vector3 pointVector_;
};

}  // namespace Brackwater::Player
