#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/tutorial/ITutorialTarget.h"

namespace bw {
class Collider;
}
namespace Brackwater::Player {
class PlayerController;
}

namespace Brackwater::GeneralGameplay {

// A place on the ground where the player walks in or stands to make something happen. The trigger
// volume starts the tracking; from then on leaving is judged every frame by the zone's own bounds,
// enlarged at entry so the spot where the player came in counts as inside. Short re-trigger delays keep
// the edge from flickering.
class WorldGroundPlayerTrigger : public bw::Component, public Player::Tutorial::ITutorialTarget {
public:
    bw::Event<bool> OnActivationStatusChanged;
    bw::Event<Player::Tutorial::ITutorialTarget*> OnTutorialCompleted;

    bool CanBeActivated = true;
    bool IsLocked = false;
    bool IsActive() const { return isActive_; }
    bool PlayerInZone() const { return playerInZone_; }

    // Editor switches; subclasses change their defaults.
    bool isMovingTrigger = false;
    bool doExpandBounds = true;
    bool forceAlwaysRecheckWithoutTimer = false;
    bool doUseTriggerStay = false;

    // Accepts no new entry for 0.1 s.
    void ClearColliders() { delayRetriggerTimer_ = 0.1f; }

    const bw::Bounds& BaseBounds() const { return b_; }
    const bw::Bounds& UsedBounds() const { return bUsed_; }
    float RetriggerDelay() const { return delayRetriggerTimer_; }
    Player::PlayerController* TrackedPlayer() const;

    // ITutorialTarget.
    bw::Event<Player::Tutorial::ITutorialTarget*>& OnTutorialCompletedEvent() override {
        return OnTutorialCompleted;
    }
    bw::Transform* TutorialArrowTargetTransform() override;
    bool IsUIElement() const override { return false; }
    bw::Component* TargetComponent() override { return this; }

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(bw::Collider& other) override;
    void OnTriggerStay(bw::Collider& other) override;

protected:
    virtual void PlayerEnterTrigger() = 0;
    virtual void PlayerExitTrigger() = 0;
    virtual void PlayerInZoneTrigger() = 0;

private:
    void TryEnter(bw::Collider& other);
    void EvaluateBounds();

    bool isActive_ = false;
    bool playerInZone_ = false;
    bw::Ref<bw::Collider> col_;
    bw::Bounds b_{};
    bw::Bounds bUsed_{};
    // Weak: the player cached at start can be a dead one after a revive.
    bw::Ref<Player::PlayerController> player_;
    float delayRetriggerTimer_ = 0.0f;
    bw::Vector3 lastPositionUsed_;
    bw::Vector3 lastPositionTracked_;
    bool hasEvaluatedPosition_ = false;
};

}  // namespace Brackwater::GeneralGameplay
