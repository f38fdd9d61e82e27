#include "game/combat/player/PlayerInteractionController.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/player/PlayerController.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/world/pickups/GroundCollectable.h"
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
    if (sphere && armor)
        sphere->SetRadius(armor->GetStatFromType(Armor::ArmorStat::Stat::LootRange, sphere->Radius()));
}

}  // namespace Brackwater::Player

namespace Brackwater::Player {

Zombies::TargetableEnemyController* PlayerInteractionController::EnemyOf(bw::Collider& other) {
    if (other.IsTrigger()) return nullptr;
    bw::Rigidbody* body = other.AttachedRigidbody();
    return body ? body->gameObject()->GetComponent<Zombies::TargetableEnemyController>() : nullptr;
}

namespace {
// The pick-up whose body this collider belongs to: the loot sphere reports it so it can fly in.
GeneralGameplay::GroundCollectable* PickupOf(bw::Collider& other) {
    bw::Rigidbody* body = other.AttachedRigidbody();
    return body ? body->gameObject()->GetComponent<GeneralGameplay::GroundCollectable>() : nullptr;
}
}  // namespace

void PlayerInteractionController::OnTriggerEnter(bw::Collider& other) {
    if (auto* enemy = EnemyOf(other))
        if (auto* targeting = targetingController_.Get()) targeting->AddTarget(enemy);
    if (auto* pickup = PickupOf(other))
        if (auto* player = gameObject()->GetComponent<PlayerController>())
            pickup->OnPlayerEnteredZone(*player);
}

void PlayerInteractionController::OnTriggerExit(bw::Collider& other) {
    if (auto* enemy = EnemyOf(other))
        if (auto* targeting = targetingController_.Get()) targeting->RemoveTarget(enemy);
    if (auto* pickup = PickupOf(other))
        if (auto* player = gameObject()->GetComponent<PlayerController>()) pickup->OnPlayerExitZone(*player);
}

}  // namespace Brackwater::Player
