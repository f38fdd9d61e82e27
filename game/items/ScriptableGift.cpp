/*
 * Registers the gift asset and declares its stored fields, among them the wait in seconds and the
 * loot table; the picture path is marked as a texture reference.
 */
#include "game/items/ScriptableGift.h"

namespace Brackwater::GeneralGameplay {

BW_ASSET_NAMED(Brackwater::GeneralGameplay::ScriptableGift, ScriptableGift);

void ScriptableGift::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "ID", ID);
    bw::Field(v, "DisplayName", DisplayName);
    bw::Field(v, "TimerInSeconds", TimerInSeconds);
    bw::ReferenceField(v, "DisplaySprite", DisplaySprite, bw::ReferenceKind::Texture);
    bw::Field(v, "Rarity", Rarity);
    bw::Field(v, "GiftPrefab", GiftPrefab);
    bw::Field(v, "LootTable", LootTable);
}

}  // namespace Brackwater::GeneralGameplay
