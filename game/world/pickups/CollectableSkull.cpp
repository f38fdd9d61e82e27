/*
 * Adds the skull's own behaviour to a currency pick-up: a kick at spawn, an aura once it rests,
 * and an optional timed collection. The aura is held in lootObject from OnAsleep until CollectThis
 * lets it go.
 */
#include "game/world/pickups/CollectableSkull.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/ResourceManager.h"

BW_COMPONENT_NAMED(Brackwater::GeneralGameplay::CollectableSkull, CollectableSkull);

namespace Brackwater::GeneralGameplay {

void CollectableSkull::Reflect(bw::FieldVisitor& v) {
    CollectableCurrency::Reflect(v);
    bw::Field(v, "auraString", auraString);
    bw::Field(v, "autoCollectThis", autoCollectThis);
}

void CollectableSkull::Awake() {
    CollectableCurrency::Awake();
    // The base Awake runs on every call, but the setup below runs once, so a second call cannot
    // start another AutoCollect.
    if (woken_) return;
    woken_ = true;
    destroyOnCollect = false;
    if (autoCollectThis) StartCoroutine(AutoCollect());
}

bw::Task<> CollectableSkull::AutoCollect() {
    co_await bw::Seconds(1.0);
    // Naming the player as in the zone lets Update start the normal flight once the skull is
    // collectable. With no player there is nothing to fly to, so the payout runs directly.
    if (Player::PlayerController* player = Player::PlayerController::Instance())
        SetPlayerInZone(player->PlayerInteractionController());
    else
        CollectThis();
}

void CollectableSkull::OnZombieLaunch(bw::Vector3 velocity) {
    bw::Rigidbody* body = rb.Get();
    if (!body) return;
    // Adding the negated velocity and spin cancels what the body carried over. The kick is then
    // -0.2 times the hit: a hit of (10, 0, 0) gives (-2, 0, 0).
    body->AddForce(body->Velocity() * -1.0f, bw::ForceMode::VelocityChange);
    body->AddTorque(body->AngularVelocity() * -1.0f, bw::ForceMode::VelocityChange);
    body->AddForce(velocity * kZombieLaunchFactor, bw::ForceMode::VelocityChange);
    const bw::Vector3 axis = bw::Random::InsideUnitSphere();
    // A vector this close to zero has no usable direction to normalize, so the spin is left out.
    if (axis.Magnitude() > 0.00001f)
        body->AddTorque(axis.Normalized() * launchTorque, bw::ForceMode::VelocityChange);
}

void CollectableSkull::OnAsleep() {
    auto* pools = Managers::ResourceManager::Instance();
    if (!pools) return;
    lootObject = pools->SpawnFromPool(auraString, transform()->Position(), transform());
}

void CollectableSkull::CollectThis() {
    // Read before the base call, so detaching does not depend on what that call leaves in
    // lootObject.
    bw::GameObject* aura = lootObject.Get();
    CollectableCurrency::CollectThis();
    // The aura goes back to its pool: it must not stay under a skull that is waiting in its own.
    if (aura && !PayingOutOnDestroy()) aura->transform()->SetParent(nullptr, true);
    lootObject.Reset();
}

}  // namespace Brackwater::GeneralGameplay
