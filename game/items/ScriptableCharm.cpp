/*
 * Declares the stored fields of a charm definition and finds the objects its effect needs by key.
 * Both getters go through Find, which compares the keys exactly, and RequiredKeys tells which keys
 * a kind of charm has to carry.
 */
#include "game/items/ScriptableCharm.h"

namespace Brackwater::GeneralGameplay {

BW_ASSET_NAMED(Brackwater::GeneralGameplay::ScriptableCharm, ScriptableCharm);

void ScriptableCharm::UsefulItemReference::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "Key", Key);
    bw::Field(v, "Object", Object);
    bw::Field(v, "O", O);
}

void ScriptableCharm::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "weaponTypes", weaponTypes);
    bw::Field(v, "ID", ID);
    bw::Field(v, "CharmName", CharmName);
    bw::Field(v, "CharmDescription", CharmDescription);
    bw::ReferenceField(v, "DisplaySprite", DisplaySprite, bw::ReferenceKind::Texture);
    bw::Field(v, "Rarity", Rarity);
    bw::Field(v, "CharmType", CharmType);
    bw::Field(v, "CharmPrefab", CharmPrefab);
    bw::Field(v, "UsefulReferences", UsefulReferences);
}

// A plain search in list order, so of two entries with the same key the later one is never found.
ScriptableCharm::UsefulItemReference* ScriptableCharm::Find(std::string_view key) {
    for (UsefulItemReference& r : UsefulReferences)
        if (r.Key == key) return &r;
    return nullptr;
}

bw::Template* ScriptableCharm::GetObjectFromKey(std::string_view key) {
    UsefulItemReference* r = Find(key);
    return r ? r->Object.Get() : nullptr;
}

bw::Asset* ScriptableCharm::GetOFromKey(std::string_view key) {
    UsefulItemReference* r = Find(key);
    return r ? r->O.Get() : nullptr;
}

// The spelling must match the Key in the data to the letter: the Fear and Nuke keys contain a
// space, "FrostExplode" does not. The views point at string literals, so they stay valid after the
// list is gone.
std::vector<std::string_view> ScriptableCharm::RequiredKeys(BulletCharm type) {
    switch (type) {
        case BulletCharm::Bleed:
            return {"Bleed", "WeaponBleed"};
        case BulletCharm::Fire:
            return {"Burn", "WeaponBurn"};
        case BulletCharm::Frost:
            return {"FrostTrail", "FrostExplode"};
        case BulletCharm::Fear:
            return {"Fear Explode", "Fear Material"};
        case BulletCharm::Nuke:
            return {"Nuke Explode"};
        // Kinds that need no keyed object, such as Bouncy or Power, give an empty list.
        default:
            return {};
    }
}

}  // namespace Brackwater::GeneralGameplay
