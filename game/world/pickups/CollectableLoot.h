/*
 * Declares the valuable pick-up, whose loot reference is set by Initialize and read again when the
 * beam is chosen and when the item is paid out.
 */
#pragma once
#include "engine/data/AssetRef.h"
#include "game/items/ScriptableLoot.h"
#include "game/world/pickups/CollectableItem.h"

namespace Brackwater::GeneralGameplay {

// A valuable: a card on the win screen, cash where there is none.
class CollectableLoot : public CollectableItem {
public:
    // Size handed to ShowModel together with lootTransform; the model is wider than high, 1.5 to
    // 1.
    static constexpr float kModelWidth = 1.5f;
    static constexpr float kModelHeight = 1.0f;

    bw::AssetRef<ScriptableLoot> loot;
    bw::Ref<bw::Transform> lootTransform;
    bw::Ref<bw::Text> lootDisplayName;

    void Reflect(bw::FieldVisitor& v) override;
    void Initialize(ScriptableLoot* item);
    ScriptableLoot* Loot() { return loot.Get(); }

protected:
    void CollectThis() override;
    int BeamIndex() const override;
    BeamTable Table() const override { return BeamTable::CharmOrLoot; }
};

}  // namespace Brackwater::GeneralGameplay
