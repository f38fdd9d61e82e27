/*
 * Offers a power weapon for a watched video and hands it over afterwards. Start locks the ground
 * weapon, and Offer picks an entry and a level and fills the weapon in. OnADCompleted then unlocks
 * it and sends it to the player. The stored counter moves the choice on between offers.
 */
#include "game/world/pickups/PowerWeaponPickup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/store/Prefs.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/core/GameManager.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/world/pickups/CollectableWeapon.h"

BW_COMPONENT_NAMED(Brackwater::GeneralGameplay::PowerWeaponPickup, PowerWeaponPickup);

namespace Brackwater::GeneralGameplay {

void PowerWeaponPickup::Reflect(bw::FieldVisitor& v) {
    Ground3DRVInteractionZone::Reflect(v);
    bw::Field(v, "groundWeapon", groundWeapon);
}

void PowerWeaponPickup::Start() {
    Ground3DRVInteractionZone::Start();
    // The loot sphere must not take the offer before its video has been watched.
    if (CollectableWeapon* weapon = groundWeapon.Get()) weapon->SetIsCollectable(false);
    StartCoroutine(Offer());
}

bw::Task<> PowerWeaponPickup::Offer() {
    co_await bw::EndOfFrame();
    co_await bw::EndOfFrame();
    auto* inventory = Managers::WeaponInventoryManager::Instance();
    CollectableWeapon* weapon = groundWeapon.Get();
    if (!inventory || !weapon) {
        bw::Log::Error("PowerWeaponPickup '" + gameObject()->Name() +
                       "': no weapon inventory or ground weapon; the offer is hidden");
        gameObject()->SetActive(false);
        co_return;
    }
    const auto& offers = inventory->AllPowerWeapons();
    const int b = bw::Prefs::GetInt(kOfferCounterKey, 0);
    // Advanced before an entry is chosen, so a level that allows no entry still uses up a turn.
    bw::Prefs::SetInt(kOfferCounterKey, b + 1);
    const int actual = Managers::GameManager::ActualLevelCurrent();
    // Half the current level rounded up, plus a small roll, but at least 1. Level 5 gives 3, and a
    // roll of -1 makes it 2; level 1 with -1 would give 0 and is raised to 1.
    const int level = std::max(
        1, bw::Random::Range(-1, 2) + static_cast<int>(std::ceil(static_cast<float>(actual) * 0.5f)));
    auto* manager = Managers::GameManager::Instance();
    const bool boss = manager && manager->IsBoss();
    // The search starts at the counter and wraps around: counter 7 with 3 offers tries entries 1,
    // 2 and 0. Entries without a weapon are passed over, and an empty list gives -1.
    const int entry = ChooseEntry(b, static_cast<int>(offers.size()), [&](int i) {
        return offers[static_cast<std::size_t>(i)].Weapon.Get() &&
               offers[static_cast<std::size_t>(i)].IsAllowed(boss);
    });
    if (entry < 0) {
        gameObject()->SetActive(false);
        co_return;
    }
    // The level is at least 1, so Initialize never sees -1 and the seed of 0 goes unused.
    weapon->Initialize(offers[static_cast<std::size_t>(entry)].Weapon.Get(), 0, level, 0);
    weapon->IsPowerWeapon = true;
}

void PowerWeaponPickup::OnADCompleted() {
    CollectableWeapon* weapon = groundWeapon.Get();
    // Until Offer has filled the weapon in there is nothing to grant, and granted_ keeps a
    // repeated completion from granting twice.
    if (granted_ || !weapon || !weapon->Weapon()) return;
    granted_ = true;
    Player::PlayerController* player = Player::PlayerController::Instance();
    Player::PlayerInteractionController* interaction =
        player ? player->PlayerInteractionController() : nullptr;
    if (interaction) {
        // The weapon is a child of this zone and must be detached, or the Destroy below would take
        // it along in mid-flight.
        weapon->transform()->SetParent(nullptr, true);
        GameAnalyticsEventManager::DesignEvent("Power_" + weapon->Weapon()->WeaponName);
        weapon->SetIsCollectable(true);
        weapon->OnPlayerEnteredZone(*interaction);
    } else {
        weapon->CollectNow();
    }
    bw::Object::Destroy(gameObject());
}

}  // namespace Brackwater::GeneralGameplay
