/*
 * Builds an owned armor piece, levels it up and converts it to and from its stored text.
 * UpgradeThis raises the level, reports it to analytics and then tells subscribers, while ToJson
 * and Parse pass the Stored fields through SavedRecordText.
 */
#include "game/items/ArmorSave.h"

#include "engine/core/TextFormat.h"
#include "engine/store/Prefs.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/items/SavedRecordText.h"

namespace Brackwater::Managers {

void ArmorInventoryManager::ArmorSave::Stored::Reflect(bw::FieldVisitor& v) {
    // These strings name the fields in saved pieces, so renaming one breaks the match with records
    // already stored.
    bw::Field(v, "<ArmorID>k__BackingField", ArmorID);
    bw::Field(v, "<UpgradeLevel>k__BackingField", UpgradeLevel);
    bw::Field(v, "<InstanceID>k__BackingField", InstanceID);
    bw::Field(v, "<EvolutionLevel>k__BackingField", EvolutionLevel);
    bw::Field(v, "<HasClearedNewFlag>k__BackingField", HasClearedNewFlag);
}

ArmorInventoryManager::ArmorSave::ArmorSave(std::string armorID, int upgradeLevel, int evolutionLevel,
                                            int instanceID) {
    s_.ArmorID = std::move(armorID);
    s_.UpgradeLevel = upgradeLevel;
    s_.EvolutionLevel = evolutionLevel;
    s_.InstanceID = instanceID;
}

void ArmorInventoryManager::ArmorSave::UpgradeThis(std::string_view analyticsName, bool wasRewarded) {
    // Raised first, so that the analytics, the checkpoint key and the subscribers see the new
    // level.
    ++s_.UpgradeLevel;
    GameAnalyticsEventManager::ItemUpgraded(
        analyticsName, s_.UpgradeLevel,
        wasRewarded ? bw::AnalyticsReason::RewardedVideoAd : bw::AnalyticsReason::Other);
    // The key holds the level but no piece, so a level is a checkpoint once for all armor: the
    // first piece to go from 1 to 2 sets FirstArmorLevel2, and later ones skip it.
    const std::string firstKey = bw::TextFormat::Format("FirstArmorLevel{0}", s_.UpgradeLevel);
    if (bw::Prefs::GetInt(firstKey, 0) == 0) {
        GameAnalyticsEventManager::OnCheckpoint(firstKey);
        bw::Prefs::SetInt(firstKey, 1);
    }
    GameAnalyticsEventManager::DesignEvent(
        bw::TextFormat::Format("UpgradeArmor:{0}:{1}", analyticsName, s_.UpgradeLevel));
    OnUpgraded.Raise(*this);
}

std::string ArmorInventoryManager::ArmorSave::ToJson() const {
    return GeneralGameplay::SavedRecordText::Write(s_);
}

std::optional<ArmorInventoryManager::ArmorSave::Stored> ArmorInventoryManager::ArmorSave::Parse(
    std::string_view text, std::string& error) {
    return GeneralGameplay::SavedRecordText::Read<Stored>(text, error);
}

}  // namespace Brackwater::Managers
