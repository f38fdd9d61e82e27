/*
 * Carries out the changes to one weapon's stored record and turns that record into JSON text and
 * back. An upgrade or evolution raises its level first, reports analytics next and raises
 * OnUpgraded last, so a listener reads the new level. First-time checkpoints are remembered in
 * Prefs and not in the record, so all weapons share them.
 */
#include "game/items/WeaponSave.h"

#include "engine/core/TextFormat.h"
#include "engine/store/Prefs.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/items/SavedRecordText.h"

namespace Brackwater::Managers {

// These strings are save keys: changing one breaks the match with records already written, while
// the C++ member names can change freely.
void WeaponInventoryManager::WeaponSave::Stored::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "<WeaponID>k__BackingField", WeaponID);
    bw::Field(v, "<WeaponLevel>k__BackingField", WeaponLevel);
    bw::Field(v, "<UpgradeLevel>k__BackingField", UpgradeLevel);
    bw::Field(v, "<InstanceID>k__BackingField", InstanceID);
    bw::Field(v, "<KillCount>k__BackingField", KillCount);
    bw::Field(v, "<EvolutionLevel>k__BackingField", EvolutionLevel);
    bw::Field(v, "<MergeLevel>k__BackingField", MergeLevel);
    bw::Field(v, "<CharmID>k__BackingField", CharmID);
    bw::Field(v, "<HasClearedNewFlag>k__BackingField", HasClearedNewFlag);
    bw::Field(v, "<AdditionalBaselineDamage>k__BackingField", AdditionalBaselineDamage);
}

WeaponInventoryManager::WeaponSave::WeaponSave(std::string weaponID, int weaponLevel, int upgradeLevel,
                                               int instanceID, int killCount,
                                               float additionalBaselineDamage) {
    s_.WeaponID = std::move(weaponID);
    s_.WeaponLevel = weaponLevel;
    s_.UpgradeLevel = upgradeLevel;
    s_.InstanceID = instanceID;
    s_.KillCount = killCount;
    s_.AdditionalBaselineDamage = additionalBaselineDamage;
}

namespace {
// The checkpoint name is also the Prefs key, so a second call with the same name reports nothing,
// whichever weapon makes it.
void Once(const std::string& key) {
    if (bw::Prefs::GetInt(key, 0) != 0) return;
    GameAnalyticsEventManager::OnCheckpoint(key);
    bw::Prefs::SetInt(key, 1);
}
}  // namespace

void WeaponInventoryManager::WeaponSave::UpgradeThis(std::string_view analyticsName, bool wasRewarded) {
    // n is the level after the step: going from 0 to 1 sends FirstLevel1 and, for the name Bow,
    // Upgrade_Bow_1.
    const int n = ++s_.UpgradeLevel;
    GameAnalyticsEventManager::ItemUpgraded(
        analyticsName, n, wasRewarded ? bw::AnalyticsReason::RewardedVideoAd : bw::AnalyticsReason::Other);
    Once(bw::TextFormat::Format("FirstLevel{0}", n));
    GameAnalyticsEventManager::OnCheckpoint(bw::TextFormat::Format("Upgrade_{0}_{1}", analyticsName, n));
    GameAnalyticsEventManager::DesignEvent(bw::TextFormat::Format("Upgrade:{0}:{1}", analyticsName, n));
    OnUpgraded.Raise(*this);
}

void WeaponInventoryManager::WeaponSave::EvolveThis(std::string_view analyticsName) {
    const int before = s_.EvolutionLevel++;
    // `before` is the old level, so 0 to 1 reports FirstSilver and 1 to 2 reports FirstGold; later
    // steps send only the design event.
    if (before == 0) Once("FirstSilver");
    if (s_.EvolutionLevel == 2) Once("FirstGold");
    GameAnalyticsEventManager::DesignEvent(
        bw::TextFormat::Format("Evolve:{0}:{1}", analyticsName, s_.EvolutionLevel));
    OnUpgraded.Raise(*this);
}

bool WeaponInventoryManager::WeaponSave::TryAddCharm(const ScriptableCharm& charm) {
    // An attached charm is never replaced here; RemoveCharm has to come first.
    if (HasCharm()) return false;
    s_.CharmID = charm.ID;
    OnCharmChanged.Raise(&charm);
    return true;
}

void WeaponInventoryManager::WeaponSave::RemoveCharm() {
    s_.CharmID.clear();
    OnCharmChanged.Raise(nullptr);
}

std::string WeaponInventoryManager::WeaponSave::ToJson() const {
    return GeneralGameplay::SavedRecordText::Write(s_);
}

std::optional<WeaponInventoryManager::WeaponSave::Stored> WeaponInventoryManager::WeaponSave::Parse(
    std::string_view text, std::string& error) {
    return GeneralGameplay::SavedRecordText::Read<Stored>(text, error);
}

}  // namespace Brackwater::Managers
