/*
 * Shows a valuable on its pick-up and pays it out once it is taken. Initialize stores the item and
 * fills the rarity, name and model; CollectThis later reads the same loot reference and hands the
 * item to the win screen or turns it into cash.
 */
#include "game/world/pickups/CollectableLoot.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/CurrencyManager.h"
#include "game/screens/WinGameCanvas.h"

BW_COMPONENT_NAMED(Brackwater::GeneralGameplay::CollectableLoot, CollectableLoot);

namespace Brackwater::GeneralGameplay {

void CollectableLoot::Reflect(bw::FieldVisitor& v) {
    CollectableItem::Reflect(v);
    bw::Field(v, "loot", loot);
    bw::Field(v, "lootTransform", lootTransform);
    bw::Field(v, "lootDisplayName", lootDisplayName);
}

void CollectableLoot::Initialize(ScriptableLoot* item) {
    if (!item) {
        bw::Log::Error("CollectableLoot: Initialize without a valuable; the pick-up shows nothing");
        return;
    }
    Hold(loot, item);
    ShowRarity(static_cast<int>(item->Rarity));
    SetText(lootDisplayName, item->LootName);
    ShowModel(item->LootPrefab, lootTransform.Get(), kModelWidth, kModelHeight);
}

// Without an item the index falls back to 0.
int CollectableLoot::BeamIndex() const {
    return loot.Get() ? static_cast<int>(loot.Get()->Rarity) : 0;
}

void CollectableLoot::CollectThis() {
    ScriptableLoot* item = loot.Get();
    auto* currencies = Managers::CurrencyManager::Instance();
    // The win screen sells a level's valuables; without one the valuable is cash at once.
    if (UI::WinGameCanvas* win = item ? WinScreen() : nullptr)
        win->TrySpawnLootElement(item, false);
    else if (item && currencies && currencies->Cash())
        currencies->Cash()->IncrementValue(item->TotalValue, "Gameplay", "Loot", AnalyticsReason::Other);
    // The shown parts are released and the aura started before RemoveSelf, which requests
    // destruction of the object they belong to. A pick-up without an item pays nothing but is
    // still removed.
    ReleaseShownParts();
    if (item) PlayAura(static_cast<int>(item->Rarity));
    RemoveSelf(true);
}

}  // namespace Brackwater::GeneralGameplay
