/*
 * Fills an armor pick-up with its piece and pays it out when collected. Initialize stores the
 * piece and its evolution level and builds the look from them. CollectThis reads the same two
 * values to choose between a win screen card and the inventory, then lets the shown parts go
 * before it removes the pick-up.
 */
#include "game/world/pickups/CollectableArmor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/store/Prefs.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/screens/WinGameCanvas.h"

BW_COMPONENT_NAMED(Brackwater::GeneralGameplay::CollectableArmor, CollectableArmor);

namespace Brackwater::GeneralGameplay {

void CollectableArmor::Reflect(bw::FieldVisitor& v) {
    CollectableItem::Reflect(v);
    bw::Field(v, "armor", armor);
    bw::Field(v, "evolutionLevel", evolutionLevel);
    bw::Field(v, "lootTransform", lootTransform);
    bw::Field(v, "lootDisplayName", lootDisplayName);
}

void CollectableArmor::Initialize(ScriptableArmor* item, int evolution) {
    if (!item) {
        bw::Log::Error("CollectableArmor: Initialize without an armor piece; the pick-up shows nothing");
        return;
    }
    // Hold makes a reference that does not own the piece, so the asset has to stay loaded
    // elsewhere for as long as the pick-up uses it.
    Hold(armor, item);
    evolutionLevel = evolution;
    ShowRarity(evolution);
    SetText(lootDisplayName, item->ArmorName);
    ShowModel(item->ArmorPrefab, lootTransform.Get(), kModelWidth, kModelHeight);
}

void CollectableArmor::CollectThis() {
    // A running number kept in the preferences. With nothing stored, the first pick-up reports
    // ArmorCollect_1 and stores 2, and the next reports ArmorCollect_2.
    const int collected = bw::Prefs::GetInt(kCollectedKey, 1);
    GameAnalyticsEventManager::OnCheckpoint(bw::TextFormat::Format("ArmorCollect_{0}", collected));
    bw::Prefs::SetInt(kCollectedKey, collected + 1);
    if (ScriptableArmor* item = armor.Get()) {
        // InLevelPlay is true only when there is a win screen, which is why WinScreen() is used
        // here without a null check.
        if (InLevelPlay())
            WinScreen()->SpawnArmorElement(item, false, evolutionLevel);
        else if (auto* inventory = Managers::ArmorInventoryManager::Instance())
            inventory->AddArmorAndSave(item, 1, evolutionLevel, AnalyticsReason::Other);
    }
    ReleaseShownParts();
    PlayAura(evolutionLevel);
    RemoveSelf(true);
}

}  // namespace Brackwater::GeneralGameplay
