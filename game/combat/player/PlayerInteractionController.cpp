#include "game/combat/player/PlayerInteractionController.h"

#include "engine/physics/SphereCollider.h"
#include "game/combat/player/PlayerController.h"
#include "game/items/ArmorInventoryManager.h"

BW_COMPONENT_NAMED(Brackwater::Player::PlayerInteractionController, PlayerInteractionController);

namespace Brackwater::Player {

void PlayerInteractionController::Reflect(bw::FieldVisitor& v) {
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
