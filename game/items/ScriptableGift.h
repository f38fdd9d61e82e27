#pragma once
#include <string>

#include "engine/core/Reflect.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"
#include "game/items/ScriptableLootTable.h"
#include "game/items/ScriptableWeapon.h"

namespace Brackwater::GeneralGameplay {

// A present won at a level's end and opened later on a real-time wait.
class ScriptableGift final : public bw::Asset {
public:
    std::string ID;
    std::string DisplayName;
    int TimerInSeconds = 0;
    std::string DisplaySprite;  // picture path; no sprite asset type exists yet
    ScriptableWeapon::ItemRarity Rarity = ScriptableWeapon::ItemRarity::Common;
    bw::AssetRef<bw::Template> GiftPrefab;
    bw::AssetRef<ScriptableLootTable> LootTable;

    void Reflect(bw::FieldVisitor& v) override;
};

}  // namespace Brackwater::GeneralGameplay
