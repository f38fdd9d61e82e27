/*
 * Shows a weapon at a given level on a card, prices it and adds it to the weapon inventory on
 * request. Initialize stores weapon and level and works out the value from the weapon's
 * controller. The win screen reads that value for weapons left behind and calls SaveThis for
 * collected ones, so Initialize must come before either.
 */
#include "game/screens/OnScreenRewardWeapon.h"

#include "engine/core/Log.h"
#include "engine/core/TextFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/items/WeaponInventoryManager.h"

namespace Brackwater::UI {

BW_COMPONENT(OnScreenRewardWeapon);

void OnScreenRewardWeapon::Reflect(bw::FieldVisitor& v) {
    OnScreenReward::Reflect(v);
    bw::Field(v, "weaponDisplayImage", weaponDisplayImage);
    bw::Field(v, "rarityObjects", rarityObjects);
    bw::Field(v, "levelDisplay", levelDisplay);
    bw::Field(v, "weaponNameDisplay", weaponNameDisplay);
}

void OnScreenRewardWeapon::Initialize(ScriptableWeapon* w, int lvl) {
    weapon = w;
    level = lvl;
    if (!weapon) {
        bw::Log::Error("OnScreenRewardWeapon: initialised without a weapon");
        return;
    }
    if (auto sprite = LoadSprite(weapon->DisplaySprite))
        if (bw::Image* image = weaponDisplayImage.Get()) image->SetSprite(sprite);
    if (bw::Text* t = weaponNameDisplay.Get()) t->SetText(weapon->WeaponName);
    // Level 7 reads as Lv.7.
    if (bw::Text* t = levelDisplay.Get()) t->SetText(bw::TextFormat::Format("Lv.{0}", level));
    Player::WeaponController* controller = weapon->GetWeaponController();
    // The price depends on the level, so it is asked of the controller rather than read from the
    // weapon's data. A weapon without a controller is worth 0, and SetValue can replace the result
    // afterwards.
    value_ = controller ? controller->GetSellPrice(level, 0, 0, 0, 1.0f) : 0.0f;
    ShowRarity(rarityObjects, static_cast<int>(weapon->Rarity));
}

OnScreenRewardWeapon::ItemRarity OnScreenRewardWeapon::Rarity() const {
    // Gives a card without a weapon a valid place when rows are sorted.
    return weapon ? weapon->Rarity : ItemRarity::Common;
}

void OnScreenRewardWeapon::SaveThis(bool isReward) {
    if (hasSaved) return;
    auto* inventory = Managers::WeaponInventoryManager::Instance();
    if (!weapon || !inventory) {
        bw::Log::Error("OnScreenRewardWeapon.SaveThis: no weapon or no weapon inventory; nothing was added");
        return;
    }
    // Only reached with a weapon and an inventory at hand; an earlier return leaves the card free
    // to be saved later.
    hasSaved = true;
    inventory->AddWeaponAndSave(weapon, level, 0, true, 0, 0,
                                isReward ? bw::AnalyticsReason::RewardedVideoAd : bw::AnalyticsReason::Other,
                                0.0f);
}

OnScreenReward* OnScreenRewardWeapon::Duplicate() {
    auto* copy = CopyObject<OnScreenRewardWeapon>();
    if (!copy) return nullptr;
    // Works out the copy's value from the sell price again, besides setting its texts and picture.
    copy->Initialize(weapon, level);
    copy->SetIsMissing(IsMissing());
    return copy;
}

}  // namespace Brackwater::UI
