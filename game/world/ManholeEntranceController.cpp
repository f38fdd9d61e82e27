/*
 * Handles the player's arrival at the level's entrance. Awake decides whether the power-weapon
 * offer is shown, and Start launches a short coroutine that opens the lid, triggers the climb out
 * and shuts the lid again.
 */
#include "game/world/ManholeEntranceController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/player/PlayerAnimationController.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/items/WeaponInventoryManager.h"

BW_COMPONENT(ManholeEntranceController);

void ManholeEntranceController::Reflect(bw::FieldVisitor& v) {
    // The name given to the visitor is separate from the member's name: here it starts with a
    // capital, while the member holeTransform does not.
    bw::Field(v, "HoleTransform", holeTransform);
    bw::Field(v, "manholeAnimator", manholeAnimator);
    bw::Field(v, "powerLevelSpawnerParent", powerLevelSpawnerParent);
}

void ManholeEntranceController::Awake() {
    // An instance that does not become the singleton leaves here, so it does not touch the offer.
    if (!CreateSingleton(false)) return;
    using Brackwater::Managers::GameManager;
    using Brackwater::Managers::SceneLoadManager;
    using Brackwater::Managers::WeaponInventoryManager;
    // A bonus level qualifies whatever its number. Otherwise the comparison is strict: level 3
    // gets no offer, level 4 does.
    const bool offerLevel = SceneLoadManager::BonusLevelCurrent().has_value() ||
                            GameManager::ActualLevelCurrent() > kPowerWeaponFromLevel;
    auto* inventory = WeaponInventoryManager::Instance();
    const bool hasBonus = inventory && inventory->BonusWeaponEquipped();
    // The offer is hidden when a bonus weapon is already equipped. Without an inventory manager
    // none counts as equipped, so the level alone decides.
    if (bw::GameObject* offer = powerLevelSpawnerParent.Get()) offer->SetActive(offerLevel && !hasBonus);
}

void ManholeEntranceController::Start() {
    StartCoroutine(Arrival());
}

bw::Task<> ManholeEntranceController::Arrival() {
    if (bw::Animator* animator = manholeAnimator.Get()) animator->SetBool("Open", true);
    // The arriving player climbs out of the opened lid.
    if (auto* player = Brackwater::Player::PlayerController::Instance())
        if (auto* animation = player->PlayerAnimationController()) animation->TriggerManholeExit();
    // The lid stays open for this second while the exit animation starts; the wait does not depend
    // on that animation's end.
    co_await bw::Seconds(kOpenSeconds);
    if (bw::Animator* animator = manholeAnimator.Get()) animator->SetBool("Open", false);
}
