#include "game/items/ArmorSave.h"

#include <nlohmann/json.hpp>

#include "engine/core/TextFormat.h"
#include "engine/data/JsonReader.h"
#include "engine/store/Prefs.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/items/SavedRecordText.h"

namespace Brackwater::Managers {

void ArmorInventoryManager::ArmorSave::Stored::Reflect(bw::FieldVisitor& v) {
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
    ++s_.UpgradeLevel;
    GameAnalyticsEventManager::ItemUpgraded(
        analyticsName, s_.UpgradeLevel,
        wasRewarded ? bw::AnalyticsReason::RewardedVideoAd : bw::AnalyticsReason::Other);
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
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    Stored stored;
    bw::JsonReader reader(j, {.reportUnknown = false, .ids = nullptr});
    stored.Reflect(reader);
    if (!reader.Issues().empty()) {
        const bw::DataIssue& first = reader.Issues().front();
        error = "member '" + first.field + "': " + first.message;
        return std::nullopt;
    }
    return stored;
}

}  // namespace Brackwater::Managers
