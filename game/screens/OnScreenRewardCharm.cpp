/*
 * Shows a charm's picture, name and rarity on a card and hands the charm to the weapon inventory
 * manager when the card is saved. Initialize supplies the charm that Rarity, SaveThis and
 * Duplicate rely on.
 */
#include "game/screens/OnScreenRewardCharm.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/items/WeaponInventoryManager.h"

namespace Brackwater::UI {

BW_COMPONENT(OnScreenRewardCharm);

void OnScreenRewardCharm::Reflect(bw::FieldVisitor& v) {
    OnScreenReward::Reflect(v);
    bw::Field(v, "weaponDisplayImage", weaponDisplayImage);
    bw::Field(v, "rarityObjects", rarityObjects);
    bw::Field(v, "weaponNameDisplay", weaponNameDisplay);
}

void OnScreenRewardCharm::Initialize(ScriptableCharm* c) {
    charm = c;
    // The pointer is stored before this check, so a card given null holds no charm: SaveThis then
    // adds nothing and Rarity reports Common.
    if (!charm) {
        bw::Log::Error("OnScreenRewardCharm: initialised without a charm");
        return;
    }
    if (auto sprite = LoadSprite(charm->DisplaySprite))
        if (bw::Image* image = weaponDisplayImage.Get()) image->SetSprite(sprite);
    if (bw::Text* t = weaponNameDisplay.Get()) t->SetText(charm->CharmName);
    ShowRarity(rarityObjects, static_cast<int>(charm->Rarity));
}

OnScreenRewardCharm::ItemRarity OnScreenRewardCharm::Rarity() const {
    // Rows sort by rarity, so a card without a charm still needs a valid answer.
    return charm ? charm->Rarity : ItemRarity::Common;
}

void OnScreenRewardCharm::SaveThis(bool isRV) {
    if (hasSaved) return;
    auto* inventory = Managers::WeaponInventoryManager::Instance();
    if (!charm || !inventory) {
        bw::Log::Error("OnScreenRewardCharm.SaveThis: no charm or no weapon inventory; nothing was added");
        return;
    }
    // Marked after the checks, so a call made while the inventory is absent does not use up the
    // card's one save.
    hasSaved = true;
    inventory->AddCharmToInventory(
        charm, isRV ? bw::AnalyticsReason::RewardedVideoAd : bw::AnalyticsReason::Other, false);
}

OnScreenReward* OnScreenRewardCharm::Duplicate() {
    auto* copy = CopyObject<OnScreenRewardCharm>();
    if (!copy) return nullptr;
    copy->Initialize(charm);
    copy->SetIsMissing(IsMissing());
    return copy;
}

}  // namespace Brackwater::UI
