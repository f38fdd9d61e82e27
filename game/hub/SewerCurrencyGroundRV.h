#pragma once
#include "engine/data/AssetRef.h"
#include "game/items/ScriptableLootTable.h"
#include "game/screens/ads/Ground3DRVInteractionZone.h"

namespace Brackwater::SewerGameplay {

// The hub's ground circle that pays a currency bundle for a rewarded video, once.
class SewerCurrencyGroundRV : public Advertising::Ground3DRVInteractionZone {
public:
    bw::AssetRef<GeneralGameplay::ScriptableLootTable> lootTable;

    void Reflect(bw::FieldVisitor& v) override;

protected:
    void OnADCompleted() override;
};

}  // namespace Brackwater::SewerGameplay
