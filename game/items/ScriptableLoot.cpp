/*
 * Registers the loot asset and declares its stored fields, its cash value and rarity included; the
 * picture path is marked as a texture reference.
 */
#include "game/items/ScriptableLoot.h"

namespace Brackwater::GeneralGameplay {

BW_ASSET_NAMED(Brackwater::GeneralGameplay::ScriptableLoot, ScriptableLoot);

void ScriptableLoot::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "ID", ID);
    bw::Field(v, "LootName", LootName);
    bw::Field(v, "TotalValue", TotalValue);
    bw::ReferenceField(v, "DisplaySprite", DisplaySprite, bw::ReferenceKind::Texture);
    bw::Field(v, "Rarity", Rarity);
    bw::Field(v, "LootPrefab", LootPrefab);
}

}  // namespace Brackwater::GeneralGameplay
