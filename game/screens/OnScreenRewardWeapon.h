#pragma once
#include "game/screens/OnScreenReward.h"

namespace bw {
class Image;
class Text;
}  // namespace bw

namespace Brackwater::UI {

// A weapon at a level; worth its sell price when it was left behind.
class OnScreenRewardWeapon : public OnScreenReward {
public:
    using ScriptableWeapon = GeneralGameplay::ScriptableWeapon;

    void Initialize(ScriptableWeapon* weapon, int level);
    // Adds the weapon to the inventory, once per card.
    void SaveThis(bool isReward);

    ItemRarity Rarity() const override;
    int SortOrderPriority() const override { return 0; }
    OnScreenReward* Duplicate() override;
    void Reflect(bw::FieldVisitor& v) override;

    float Value() const { return value_; }
    void SetValue(float value) { value_ = value; }
    ScriptableWeapon* Weapon() const { return weapon; }
    int Level() const { return level; }
    bool HasSaved() const { return hasSaved; }

    bw::Ref<bw::Image> weaponDisplayImage;
    std::vector<bw::Ref<bw::GameObject>> rarityObjects;
    bw::Ref<bw::Text> levelDisplay;
    bw::Ref<bw::Text> weaponNameDisplay;

private:
    float value_ = 0;
    int level = 0;
    ScriptableWeapon* weapon = nullptr;
    bool hasSaved = false;
};

}  // namespace Brackwater::UI
