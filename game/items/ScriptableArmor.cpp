/*
 * Declares the stored fields of an armor definition and answers questions about evolution levels.
 * Two different limits apply: DetailFor clamps to the details the definition really has, while the
 * upgrade limit clamps to the fixed number of rarities.
 */
#include "game/items/ScriptableArmor.h"

#include <algorithm>

namespace Brackwater::GeneralGameplay {

BW_ASSET_NAMED(Brackwater::GeneralGameplay::ScriptableArmor, ScriptableArmor);

void ScriptableArmor::ArmorDetail::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "Rarity", Rarity);
    bw::ReferenceField(v, "DisplaySprite", DisplaySprite, bw::ReferenceKind::Texture);
    bw::Field(v, "AllStats", AllStats);
}

void ScriptableArmor::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "ID", ID);
    bw::Field(v, "ThisArmorType", ThisArmorType);
    bw::Field(v, "ArmorName", ArmorName);
    bw::Field(v, "ArmorDescription", ArmorDescription);
    bw::ReferenceField(v, "DisplaySprite", DisplaySprite, bw::ReferenceKind::Texture);
    bw::Field(v, "ArmorPrefab", ArmorPrefab);
    bw::Field(v, "AllDetails", AllDetails);
    bw::Field(v, "IsRestrictedDrop", IsRestrictedDrop);
    bw::Field(v, "PremiumArmorStat", PremiumArmorStat);
}

// With three details, level 5 gives the third and level -1 the first. The pointer leads into
// AllDetails and holds only until that list changes.
const ScriptableArmor::ArmorDetail* ScriptableArmor::DetailFor(int evolutionLevel) const {
    if (AllDetails.empty()) return nullptr;
    const int last = static_cast<int>(AllDetails.size()) - 1;
    return &AllDetails[static_cast<std::size_t>(std::clamp(evolutionLevel, 0, last))];
}

// Level 0 allows 10 upgrades, level 2 allows 30 and level 5 allows 60.
int ScriptableArmor::GetMaxUpgradeLevelForEvolutionLevel(int level) {
    return 10 * ClampEvolution(level) + 10;
}

int ScriptableArmor::ClampEvolution(int level) {
    return std::clamp(level, 0, ScriptableWeapon::kRarityCount - 1);
}

}  // namespace Brackwater::GeneralGameplay
