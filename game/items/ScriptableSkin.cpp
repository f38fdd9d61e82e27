/*
 * Lists a skin asset's fields by name for the visitor; the picture is passed as a texture
 * reference, not as plain text.
 */
#include "game/items/ScriptableSkin.h"

namespace Brackwater::Meta {

BW_ASSET_NAMED(Brackwater::Meta::ScriptableSkin, ScriptableSkin);

void ScriptableSkin::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "SkinPrefab", SkinPrefab);
    bw::Field(v, "ID", ID);
    bw::ReferenceField(v, "DisplaySprite", DisplaySprite, bw::ReferenceKind::Texture);
    bw::Field(v, "Name", Name);
    bw::Field(v, "Description", Description);
}

}  // namespace Brackwater::Meta
