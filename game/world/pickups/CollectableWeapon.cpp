/*
 * Shows a weapon on its pick-up and decides where it goes when taken. Initialize fixes weapon,
 * level and power baseline, and CollectThis passes those stored values on. A power weapon becomes
 * the bonus weapon; another one is counted, then goes to the win screen or straight into the
 * inventory.
 */
#include "game/world/pickups/CollectableWeapon.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/store/Prefs.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameObjectReferenceManager.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/screens/WinGameCanvas.h"

BW_COMPONENT_NAMED(Brackwater::GeneralGameplay::CollectableWeapon, CollectableWeapon);

namespace Brackwater::GeneralGameplay {

void CollectableWeapon::Reflect(bw::FieldVisitor& v) {
    CollectableItem::Reflect(v);
    bw::Field(v, "weapon", weapon);
    bw::Field(v, "weaponLevel", weaponLevel);
    bw::Field(v, "weaponPowerLevelBaselineOverride", weaponPowerLevelBaselineOverride);
    bw::Field(v, "IsPowerWeapon", IsPowerWeapon);
    bw::Field(v, "weaponTransform", weaponTransform);
    bw::Field(v, "weaponNameText", weaponNameText);
    bw::Field(v, "levelDisplay", levelDisplay);
}

void CollectableWeapon::Initialize(ScriptableWeapon* item, int seed, int overrideWeaponLevel,
                                   float overrideWeaponBaselinePowerLevel) {
    if (!item) {
        bw::Log::Error("CollectableWeapon: Initialize without a weapon; the pick-up shows nothing");
        return;
    }
    // The item must be stored first: BeamIndex reads the rarity from this reference, not from the
    // argument.
    Hold(weapon, item);
    weaponLevel = overrideWeaponLevel;
    if (overrideWeaponLevel == -1) {
        auto* refs = Managers::GameObjectReferenceManager::Instance();
        // Without the reference manager nothing can be rolled, so the level falls back to 1. The
        // level is settled here, before levelDisplay prints it.
        weaponLevel = refs ? refs->GetRandomWeaponLevel(seed) : 1;
    }
    weaponPowerLevelBaselineOverride = overrideWeaponBaselinePowerLevel;
    ShowRarity(static_cast<int>(item->Rarity));
    SetText(weaponNameText, item->WeaponName);
    SetText(levelDisplay, std::to_string(weaponLevel));
    ShowModel(item->WeaponPrefab, weaponTransform.Get(), kModelWidth, kModelHeight);
}

int CollectableWeapon::BeamIndex() const {
    return weapon.Get() ? static_cast<int>(weapon.Get()->Rarity) : 0;
}

void CollectableWeapon::CollectThis() {
    ScriptableWeapon* item = weapon.Get();
    auto* inventory = Managers::WeaponInventoryManager::Instance();
    if (item && inventory) {
        if (IsPowerWeapon) {
            // A bonus weapon leaves the collected counter alone and sends no checkpoint.
            inventory->SetBonusWeapon(item, weaponLevel, true);
        } else {
            // The counter holds the number of the next pick-up and starts at 1: the first weapon
            // reports WeaponCollect_1 and stores 2, the second reports WeaponCollect_2 and stores
            // 3.
            const int collected = bw::Prefs::GetInt(kCollectedKey, 1);
            GameAnalyticsEventManager::OnCheckpoint(bw::TextFormat::Format("WeaponCollect_{0}", collected));
            bw::Prefs::SetInt(kCollectedKey, collected + 1);
            // A forced equip, or a pick-up outside play (the hub, after the level ended), skips the card.
            if (!InLevelPlay() || inventory->ForceEquipNextWeaponAdded())
                inventory->AddWeaponAndSave(item, weaponLevel, 0, true, 0, 0, AnalyticsReason::Other,
                                            weaponPowerLevelBaselineOverride);
            else
                WinScreen()->SpawnWeaponElement(item, weaponLevel, false);
        }
    }
    // From here on the steps also run without a weapon or inventory, so the exit blocker is
    // released and the tutorial event raised even when nothing was granted. RemoveSelf comes last
    // because the event passes this object to its listeners.
    ReleaseShownParts();
    if (item) PlayAura(static_cast<int>(item->Rarity));
    ReleaseExitBlocker();
    OnTutorialCompleted.Raise(this);
    RemoveSelf(true);
}

}  // namespace Brackwater::GeneralGameplay
