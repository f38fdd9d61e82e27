/*
 * Tracks whether the player stands in a ground zone and reports entering, staying and leaving to
 * the subclass and to event listeners. Physics contacts lead to TryEnter, which fixes the box to
 * test against and makes the zone active. From then on Update alone decides when the player has
 * left. One timer serves both directions: it delays the leave test after an entry and a new entry
 * after an exit.
 */
#include "game/world/zones/WorldGroundPlayerTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/player/PlayerController.h"

namespace Brackwater::GeneralGameplay {

namespace {
constexpr float kEnterDelay = 0.25f;
constexpr float kExitDelay = 0.1f;
constexpr float kExpand = 0.25f;
// Compared with a squared length, so it stands for a move of 0.00001 units.
constexpr float kMovedSqr = 0.0000000001f;

// The player whose body made the contact; trigger colliders (the player's loot sphere) never count.
Player::PlayerController* PlayerOf(bw::Collider& other) {
    if (other.IsTrigger()) return nullptr;
    bw::Rigidbody* body = other.AttachedRigidbody();
    if (!body) return nullptr;
    return body->gameObject()->GetComponentInParent<Player::PlayerController>();
}
}  // namespace

void WorldGroundPlayerTrigger::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "CanBeActivated", CanBeActivated);
    bw::Field(v, "isMovingTrigger", isMovingTrigger);
    bw::Field(v, "doExpandBounds", doExpandBounds);
    bw::Field(v, "forceAlwaysRecheckWithoutTimer", forceAlwaysRecheckWithoutTimer);
    bw::Field(v, "doUseTriggerStay", doUseTriggerStay);
}

Player::PlayerController* WorldGroundPlayerTrigger::TrackedPlayer() const {
    return player_.Get();
}

bw::Transform* WorldGroundPlayerTrigger::TutorialArrowTargetTransform() {
    return transform();
}

void WorldGroundPlayerTrigger::Start() {
    player_ = Player::PlayerController::Instance();
    // Without this, the first Update of a moving trigger would see the whole world position as
    // movement.
    lastPositionTracked_ = transform()->Position();
}

void WorldGroundPlayerTrigger::OnTriggerEnter(bw::Collider& other) {
    TryEnter(other);
}

void WorldGroundPlayerTrigger::OnTriggerStay(bw::Collider& other) {
    // Lets in a player who was already standing inside when the delay ran out or the zone was
    // switched on, which the enter event alone would miss.
    if (doUseTriggerStay) TryEnter(other);
}

void WorldGroundPlayerTrigger::EvaluateBounds() {
    col_ = GetComponent<bw::Collider>();
    const bw::Vector3 position = transform()->Position();
    // Without a collider the zone is a box of no size at its own position, and only the expansion
    // at entry gives it room.
    b_ = col_ ? col_->WorldBounds() : bw::Bounds{position, {}};
    bUsed_ = b_;
    lastPositionUsed_ = position;
    hasEvaluatedPosition_ = true;
}

void WorldGroundPlayerTrigger::TryEnter(bw::Collider& other) {
    if (isActive_ || !CanBeActivated) return;
    if (!forceAlwaysRecheckWithoutTimer && delayRetriggerTimer_ > 0.0f) return;
    Player::PlayerController* entering = PlayerOf(other);
    if (!entering) return;
    player_ = entering;

    if (!hasEvaluatedPosition_ || (transform()->Position() - lastPositionUsed_).SqrMagnitude() >= kMovedSqr)
        EvaluateBounds();
    if (doExpandBounds) {
        // The player's collider can touch the volume while the player's position is still outside
        // it. Taking that position in, then adding 0.125 to each extent, keeps the entry from
        // being undone at the next leave test.
        bUsed_.Encapsulate(entering->transform()->Position());
        bUsed_.extents = bUsed_.extents + bw::Vector3(kExpand, kExpand, kExpand) * 0.5f;
    }

    playerInZone_ = true;
    OnActivationStatusChanged.Raise(true);
    PlayerEnterTrigger();
    // Set after the callbacks, so during entry they see PlayerInZone true but IsActive still
    // false.
    isActive_ = true;
    delayRetriggerTimer_ = kEnterDelay;
    OnTutorialCompleted.Raise(this);
}

void WorldGroundPlayerTrigger::Update() {
    if (!CanBeActivated) return;
    if (!player_) player_ = Player::PlayerController::Instance();
    if (delayRetriggerTimer_ > 0.0f) delayRetriggerTimer_ -= bw::Time::DeltaTime();

    if (isMovingTrigger) {
        const bw::Vector3 position = transform()->Position();
        const bw::Vector3 moved = position - lastPositionTracked_;
        b_.center = b_.center + moved;
        // Both boxes move by the same amount, so the expansion made at entry is kept.
        bUsed_.center = bUsed_.center + moved;
        lastPositionTracked_ = position;
    }

    Player::PlayerController* player = player_.Get();
    if (!isActive_ || !player || delayRetriggerTimer_ > 0.0f) return;
    // While locked, the player counts as inside wherever they stand.
    if (IsLocked || bUsed_.Contains(player->transform()->Position())) {
        OnTutorialCompleted.Raise(this);
        PlayerInZoneTrigger();
        return;
    }
    PlayerExitTrigger();
    OnActivationStatusChanged.Raise(false);
    isActive_ = false;
    playerInZone_ = false;
    delayRetriggerTimer_ = kExitDelay;
    // Drops the expansion, so that repeated entries do not make the zone grow.
    bUsed_ = b_;
}

}  // namespace Brackwater::GeneralGameplay
