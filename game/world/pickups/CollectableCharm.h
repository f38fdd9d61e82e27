#pragma once
#include "engine/core/Event.h"
#include "engine/data/AssetRef.h"
#include "game/items/ScriptableCharm.h"
#include "game/world/pickups/CollectableItem.h"

namespace Brackwater::GeneralGameplay {

// A charm on the ground: a card in a level, straight into the charm inventory in the hub.
class CollectableCharm : public GuidedCollectableItem {
public:
    static constexpr float kModelWidth = 1.5f;
    static constexpr float kModelHeight = 1.0f;

    bw::AssetRef<ScriptableCharm> charm;
    bw::Ref<bw::Transform> charmTransform;
    bw::Ref<bw::Text> weaponNameText;

    void Reflect(bw::FieldVisitor& v) override;
    void Initialize(ScriptableCharm* item);
    ScriptableCharm* Charm() { return charm.Get(); }

protected:
    void CollectThis() override;
    int BeamIndex() const override;
    BeamTable Table() const override { return BeamTable::CharmOrLoot; }
};

}  // namespace Brackwater::GeneralGameplay
