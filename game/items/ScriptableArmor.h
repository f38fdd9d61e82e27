#pragma once
#include <string>
#include <vector>

#include "engine/core/Reflect.h"
#include "engine/data/Asset.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"
#include "game/items/ArmorStat.h"
#include "game/items/PremiumArmorStat.h"
#include "game/items/ScriptableWeapon.h"

namespace Brackwater::GeneralGameplay {

// An armor definition; owned pieces keep only its ID.
class ScriptableArmor final : public bw::Asset {
public:
    // The slot order everywhere, the stored loadout included.
    enum class ArmorType { Helm = 0, Chest = 1, Meds = 2, Food = 3, Tools = 4, Shoes = 5 };
    static constexpr int kTypeCount = 6;

    struct ArmorDetail {
        ScriptableWeapon::ItemRarity Rarity = ScriptableWeapon::ItemRarity::Common;
        std::string DisplaySprite;  // picture path; no sprite asset type exists yet
        std::vector<ArmorStat> AllStats;
        void Reflect(bw::FieldVisitor& v);
    };

    std::string ID;
    ArmorType ThisArmorType = ArmorType::Helm;
    std::string ArmorName;
    std::string ArmorDescription;
    std::string DisplaySprite;
    bw::AssetRef<bw::Template> ArmorPrefab;
    // One per evolution level, Common first.
    std::vector<ArmorDetail> AllDetails;
    bool IsRestrictedDrop = false;
    GeneralGameplay::PremiumArmorStat PremiumArmorStat;

    void Reflect(bw::FieldVisitor& v) override;

    // The detail for an evolution level, clamped to the details there are; null when there are none.
    const ArmorDetail* DetailFor(int evolutionLevel) const;

    // 10 x level + 10; a level outside 0..5 is clamped first.
    static int GetMaxUpgradeLevelForEvolutionLevel(int level);
    static int ClampEvolution(int level);
};

}  // namespace Brackwater::GeneralGameplay
