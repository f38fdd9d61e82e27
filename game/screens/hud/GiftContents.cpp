#include "game/screens/hud/GiftContents.h"

#include "game/core/CurrencyManager.h"
#include "game/core/GameObjectReferenceManager.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/items/WeaponInventoryManager.h"

namespace Brackwater::UI {

std::shared_ptr<GeneralGameplay::ScriptableLootTable::DropRarity> GiftContents::Grant(
    GeneralGameplay::ScriptableLootTable& lootTable, int seed) {
    auto drop = lootTable.GetRandomDrop(seed);
    if (!drop) return drop;
    for (const auto& entry : drop->CurrencyDrops)
        if (auto currency = entry.GetCurrency())
            currency->IncrementValue(static_cast<float>(entry.NumberCurrency), "", "",
                                     AnalyticsReason::Other);
    auto* weapons = Managers::WeaponInventoryManager::Instance();
    auto* refs = Managers::GameObjectReferenceManager::Instance();
    const int level = refs ? refs->GetRandomWeaponLevel(seed) : 1;
    for (auto& w : drop->WeaponDrops)
        if (auto* weapon = w.Get(); weapon && weapons)
            weapons->AddWeaponAndSave(weapon, level, 0, false, 0, 0, AnalyticsReason::RewardedVideoAd, 0);
    auto* armor = Managers::ArmorInventoryManager::Instance();
    for (auto& a : drop->ArmorDrops)
        if (auto* piece = a.Armor.Get(); piece && armor)
            armor->AddArmorAndSave(piece, 1, a.Rarity, AnalyticsReason::RewardedVideoAd);
    auto* currencies = Managers::CurrencyManager::Instance();
    for (auto& l : drop->LootDrops)
        if (auto* loot = l.Get(); loot && currencies && currencies->Cash())
            currencies->Cash()->IncrementValue(loot->TotalValue, "", "", AnalyticsReason::Other);
    return drop;
}

}  // namespace Brackwater::UI
