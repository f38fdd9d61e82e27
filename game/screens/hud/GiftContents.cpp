/*
 * Turns one roll of a loot table into inventory and currency changes, then returns the roll so the
 * caller can tell what came out. The seed drives both the roll and the weapon level. An entry that
 * does not resolve, or whose manager is absent, is skipped without stopping the others, so the
 * returned drop lists what was rolled rather than what was delivered.
 */
#include "game/screens/hud/GiftContents.h"

#include "game/core/CurrencyManager.h"
#include "game/core/GameObjectReferenceManager.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/items/WeaponInventoryManager.h"

namespace Brackwater::UI {

GiftContents::Granted GiftContents::Grant(GeneralGameplay::ScriptableLootTable& lootTable, int seed) {
    using bw::AnalyticsReason;
    Granted granted;
    granted.drop = lootTable.GetRandomDrop(seed);
    const auto& drop = granted.drop;
    // An empty roll leaves before any balance or inventory is touched, with the weapon level still
    // at 1.
    if (!drop) return granted;
    for (const auto& entry : drop->CurrencyDrops)
        if (auto currency = entry.GetCurrency())
            currency->IncrementValue(static_cast<float>(entry.NumberCurrency), "", "",
                                     AnalyticsReason::Other);
    auto* weapons = Managers::WeaponInventoryManager::Instance();
    // Without the reference manager the weapons below are added at the default level, 1.
    if (auto* refs = Managers::GameObjectReferenceManager::Instance())
        granted.weaponLevel = refs->GetRandomWeaponLevel(seed);
    for (auto& w : drop->WeaponDrops)
        if (auto* weapon = w.Get(); weapon && weapons)
            weapons->AddWeaponAndSave(weapon, granted.weaponLevel, 0, false, 0, 0,
                                      AnalyticsReason::RewardedVideoAd, 0);
    for (auto& c : drop->CharmDrops)
        if (auto* charm = c.Get(); charm && weapons)
            weapons->AddCharmToInventory(charm, AnalyticsReason::RewardedVideoAd, false);
    auto* armor = Managers::ArmorInventoryManager::Instance();
    for (auto& a : drop->ArmorDrops)
        if (auto* piece = a.Armor.Get(); piece && armor)
            armor->AddArmorAndSave(piece, 1, a.Rarity, AnalyticsReason::RewardedVideoAd);
    // Loot pieces enter no inventory here: the total value of each goes straight to the cash
    // balance.
    auto* currencies = Managers::CurrencyManager::Instance();
    for (auto& l : drop->LootDrops)
        if (auto* loot = l.Get(); loot && currencies && currencies->Cash())
            currencies->Cash()->IncrementValue(loot->TotalValue, "", "", AnalyticsReason::Other);
    return granted;
}

}  // namespace Brackwater::UI
