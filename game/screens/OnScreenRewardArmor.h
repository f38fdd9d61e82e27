#pragma once
#include "game/items/ScriptableArmor.h"
#include "game/screens/OnScreenReward.h"

namespace bw {
class Image;
class Text;
}  // namespace bw

namespace Brackwater::UI {

// An armor piece at an evolution level; the evolution is also its rarity.
class OnScreenRewardArmor : public OnScreenReward {
public:
    using ScriptableArmor = GeneralGameplay::ScriptableArmor;

    // False, with a logged error, when the armor has no detail for that evolution: such a card shows
    // nothing and must not be kept.
    bool Initialize(ScriptableArmor* armor, int rarity);
    // Adds the piece to the inventory, once per card.
    void SaveThis(bool isReward);

    ItemRarity Rarity() const override { return static_cast<ItemRarity>(evolutionLevel); }
    int SortOrderPriority() const override { return 1; }
    OnScreenReward* Duplicate() override;
    void Reflect(bw::FieldVisitor& v) override;

    ScriptableArmor* Armor() const { return armor_; }
    int EvolutionLevel() const { return evolutionLevel; }
    bool HasSaved() const { return hasSaved; }
    // Whether `armor` has a detail for `evolution`; logs the error when not.
    static bool HasDetail(const ScriptableArmor* armor, int evolution);

    bw::Ref<bw::Text> displayNameText;
    bw::Ref<bw::Image> displayImage;
    std::vector<bw::Ref<bw::GameObject>> rarityObjects;

private:
    ScriptableArmor* armor_ = nullptr;
    bool hasSaved = false;
    int evolutionLevel = 0;
};

}  // namespace Brackwater::UI
