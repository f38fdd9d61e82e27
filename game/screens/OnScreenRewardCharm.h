/*
 * Declares the card for a single charm, which keeps a pointer to the charm's data and remembers
 * whether it was already added to the inventory.
 */
#pragma once
#include "game/items/ScriptableCharm.h"
#include "game/screens/OnScreenReward.h"

namespace bw {
class Image;
class Text;
}  // namespace bw

namespace Brackwater::UI {

// A charm.
class OnScreenRewardCharm : public OnScreenReward {
public:
    using ScriptableCharm = GeneralGameplay::ScriptableCharm;

    void Initialize(ScriptableCharm* charm);
    // Adds the charm to the charm inventory, once per card.
    void SaveThis(bool isRV);

    ItemRarity Rarity() const override;
    // Within one rarity, charms and armor (1) come after weapons (0) and before loot (4) and
    // currency (5).
    int SortOrderPriority() const override { return 1; }
    OnScreenReward* Duplicate() override;
    void Reflect(bw::FieldVisitor& v) override;

    ScriptableCharm* Charm() const { return charm; }
    bool HasSaved() const { return hasSaved; }

    bw::Ref<bw::Image> weaponDisplayImage;
    std::vector<bw::Ref<bw::GameObject>> rarityObjects;
    bw::Ref<bw::Text> weaponNameDisplay;

private:
    // Null until Initialize; the card never deletes it.
    ScriptableCharm* charm = nullptr;
    bool hasSaved = false;
};

}  // namespace Brackwater::UI
