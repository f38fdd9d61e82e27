#pragma once
#include <string>

#include "engine/core/Reflect.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"
#include "game/items/ScriptableWeapon.h"

namespace Brackwater::GeneralGameplay {

// A valuable that turns into cash.
class ScriptableLoot final : public bw::Asset {
public:
    std::string ID;
    std::string LootName;
    float TotalValue = 0;
    std::string DisplaySprite;  // picture path; no sprite asset type exists yet
    ScriptableWeapon::ItemRarity Rarity = ScriptableWeapon::ItemRarity::Common;
    bw::AssetRef<bw::Template> LootPrefab;

    void Reflect(bw::FieldVisitor& v) override;
};

}  // namespace Brackwater::GeneralGameplay
