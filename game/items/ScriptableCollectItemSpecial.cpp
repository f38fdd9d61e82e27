/*
 * Registers the collect item asset and declares its stored fields; the picture is a plain path
 * string that is marked as a texture reference.
 */
#include "game/items/ScriptableCollectItemSpecial.h"

namespace Brackwater::GeneralGameplay {

BW_ASSET_NAMED(Brackwater::GeneralGameplay::ScriptableCollectItemSpecial, ScriptableCollectItemSpecial);

void ScriptableCollectItemSpecial::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "ID", ID);
    bw::Field(v, "LootName", LootName);
    bw::ReferenceField(v, "DisplaySprite", DisplaySprite, bw::ReferenceKind::Texture);
    bw::Field(v, "LootPrefab", LootPrefab);
}

}  // namespace Brackwater::GeneralGameplay
