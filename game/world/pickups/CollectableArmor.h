/*
 * Declares the armor pick-up, whose evolution level drives its rarity display, beam and aura
 * alike.
 */
#pragma once
#include "engine/data/AssetRef.h"
#include "game/items/ScriptableArmor.h"
#include "game/world/pickups/CollectableItem.h"

namespace Brackwater::GeneralGameplay {

// An armor piece on the ground; its evolution level is its rarity look.
class CollectableArmor : public CollectableItem {
public:
    // Width and height into which ShowModel fits the armor's model.
    static constexpr float kModelWidth = 1.5f;
    static constexpr float kModelHeight = 1.0f;
    // Preferences key of the pick-up counter; a changed key would start the numbering at 1 again.
    static constexpr const char* kCollectedKey = "ArmorCollected";

    bw::AssetRef<ScriptableArmor> armor;
    int evolutionLevel = 0;
    bw::Ref<bw::Transform> lootTransform;
    bw::Ref<bw::Text> lootDisplayName;

    void Reflect(bw::FieldVisitor& v) override;
    void Initialize(ScriptableArmor* item, int evolution);
    ScriptableArmor* Armor() { return armor.Get(); }

protected:
    void CollectThis() override;
    // Read when the shared code spawns the beam, so Initialize must have run by then.
    int BeamIndex() const override { return evolutionLevel; }
    BeamTable Table() const override { return BeamTable::Armor; }
};

}  // namespace Brackwater::GeneralGameplay
