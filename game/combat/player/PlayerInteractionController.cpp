/*
 * Passes the player's trigger contacts on to those concerned. Each contact is checked twice,
 * independently: EnemyOf finds an enemy to add to or remove from the targeting part, and
 * InteractablesOf finds the components to be told that the player came or went. Start also sets
 * the size of the loot sphere from armor.
 */
#include "game/combat/player/PlayerInteractionController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/IPlayerInteractable.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/world/zombies/TargetableEnemyController.h"

BW_COMPONENT_NAMED(Brackwater::Player::PlayerInteractionController, PlayerInteractionController);

namespace Brackwater::Player {

void PlayerInteractionController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "targetingController", targetingController_);
    bw::Field(v, "lootCollectionSphere", lootCollectionSphere_);
}

bw::SphereCollider* PlayerInteractionController::LootCollectionSphere() const {
    return lootCollectionSphere_.Get();
}

void PlayerInteractionController::Start() {
    player_ = PlayerController::Instance();
    using Armor = Managers::ArmorInventoryManager;
    bw::SphereCollider* sphere = lootCollectionSphere_.Get();
    Armor* armor = Armor::Instance();
    // The sphere's own radius goes in as the base value, so the radius set on the object is the
    // starting point for the armor stat.
    if (sphere && armor)
        sphere->SetRadius(armor->GetStatFromType(Armor::ArmorStat::Stat::LootRange, sphere->Radius()));
}

}  // namespace Brackwater::Player

namespace Brackwater::Player {

// The enemy component is looked up on the object that holds the rigidbody, so a collider on a
// child part still leads to its enemy. A collider without a body yields none.
Zombies::TargetableEnemyController* PlayerInteractionController::EnemyOf(bw::Collider& other) {
    if (other.IsTrigger()) return nullptr;
    bw::Rigidbody* body = other.AttachedRigidbody();
    return body ? body->gameObject()->GetComponent<Zombies::TargetableEnemyController>() : nullptr;
}

// One object may carry several interactables, and all are returned. They are gathered before any
// is called, so a callback that adds a component doesn't disturb the walk over the list.
std::vector<GeneralGameplay::IPlayerInteractable*> PlayerInteractionController::InteractablesOf(
    bw::Collider& other) {
    std::vector<GeneralGameplay::IPlayerInteractable*> found;
    bw::Rigidbody* body = other.AttachedRigidbody();
    if (!body) return found;
    for (const auto& c : body->gameObject()->Components())
        if (auto* i = dynamic_cast<GeneralGameplay::IPlayerInteractable*>(c.get())) found.push_back(i);
    return found;
}

PlayerController* PlayerInteractionController::Player() const {
    // Contacts can arrive before the first frame took the player up.
    return player_ ? player_.Get() : gameObject()->GetComponent<PlayerController>();
}

// Unlike EnemyOf, the pick-up search accepts trigger colliders, but it too needs an attached body.
void PlayerInteractionController::OnTriggerEnter(bw::Collider& other) {
    if (auto* enemy = EnemyOf(other))
        if (auto* targeting = targetingController_.Get()) targeting->AddTarget(enemy);
    // Pick-ups count with either kind of collider.
    if (PlayerController* player = Player())
        for (auto* i : InteractablesOf(other)) i->OnPlayerEnteredZone(*player);
}

// Mirrors OnTriggerEnter with the same filters, so a trigger collider leaving an enemy's body
// doesn't drop that enemy as a target.
void PlayerInteractionController::OnTriggerExit(bw::Collider& other) {
    if (auto* enemy = EnemyOf(other))
        if (auto* targeting = targetingController_.Get()) targeting->RemoveTarget(enemy);
    if (PlayerController* player = Player())
        for (auto* i : InteractablesOf(other)) i->OnPlayerExitZone(*player);
}

}  // namespace Brackwater::Player
