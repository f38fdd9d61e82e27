/*
 * Fills a reward card with one armor piece at one evolution level and, when asked, adds that piece
 * to the armor inventory. Initialize lets HasDetail judge the level before it touches the card,
 * then sets picture, rarity object and name from the armor's data. SaveThis and Duplicate work
 * from the armor and level stored there, so Initialize has to succeed first.
 */
#include "game/screens/OnScreenRewardArmor.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/ArmorInventoryManager.h"

namespace Brackwater::UI {

BW_COMPONENT(OnScreenRewardArmor);

void OnScreenRewardArmor::Reflect(bw::FieldVisitor& v) {
    OnScreenReward::Reflect(v);
    bw::Field(v, "displayNameText", displayNameText);
    bw::Field(v, "displayImage", displayImage);
    bw::Field(v, "rarityObjects", rarityObjects);
}

bool OnScreenRewardArmor::HasDetail(const ScriptableArmor* armor, int evolution) {
    if (!armor) {
        bw::Log::Error("OnScreenRewardArmor: no armor given");
        return false;
    }
    // The evolution indexes AllDetails and also serves as the rarity, so it must fit both ranges:
    // with three details, 3 is refused even if the rarity scale goes further.
    if (evolution < 0 || evolution >= static_cast<int>(armor->AllDetails.size()) ||
        evolution >= GeneralGameplay::ScriptableWeapon::kRarityCount) {
        bw::Log::Error("OnScreenRewardArmor: armor " + armor->ID + " has no detail for evolution " +
                       std::to_string(evolution) + "; the card is skipped");
        return false;
    }
    return true;
}

bool OnScreenRewardArmor::Initialize(ScriptableArmor* armor, int rarity) {
    if (!HasDetail(armor, rarity)) return false;
    armor_ = armor;
    evolutionLevel = rarity;
    const auto& detail = armor->AllDetails[static_cast<std::size_t>(rarity)];
    if (auto sprite = LoadSprite(detail.DisplaySprite))
        if (bw::Image* image = displayImage.Get()) image->SetSprite(sprite);
    ShowRarity(rarityObjects, rarity);
    if (bw::Text* t = displayNameText.Get()) t->SetText(armor->ArmorName);
    return true;
}

void OnScreenRewardArmor::SaveThis(bool isReward) {
    if (hasSaved) return;
    auto* inventory = Managers::ArmorInventoryManager::Instance();
    if (!armor_ || !inventory) {
        bw::Log::Error("OnScreenRewardArmor.SaveThis: no armor or no armor inventory; nothing was added");
        return;
    }
    // Set only once armor and inventory are both present, so a failed call can be repeated, while
    // a call after a successful one adds nothing.
    hasSaved = true;
    inventory->AddArmorAndSave(armor_, 1, evolutionLevel,
                               isReward ? bw::AnalyticsReason::RewardedVideoAd : bw::AnalyticsReason::Other);
}

OnScreenReward* OnScreenRewardArmor::Duplicate() {
    auto* copy = CopyObject<OnScreenRewardArmor>();
    if (!copy) return nullptr;
    // The armor and its level are not among the reflected fields, so the copy is given them here.
    copy->Initialize(armor_, evolutionLevel);
    copy->SetIsMissing(IsMissing());
    return copy;
}

}  // namespace Brackwater::UI
