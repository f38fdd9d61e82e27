/*
 * Lists a weapon definition's data fields, works out its rarity after merges and hands out the
 * WeaponController of its template. The controller belongs to a copy built on first demand under
 * one shared inactive holder, and later calls reuse that copy. A failed build is remembered by
 * template path, so the same path is not tried again.
 */
#include "game/items/ScriptableWeapon.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/ObjectTreeBuilder.h"
#include "game/combat/weapons/WeaponController.h"

namespace Brackwater::GeneralGameplay {
namespace {
// Template copies live under one inactive object kept across scene loads: being inactive, nothing on them
// ever wakes, and the engine frees them with the persistent scene.
bw::Transform* TemplateHolder() {
    // One holder serves every weapon definition, since the static exists once per program.
    static bw::Ref<bw::GameObject> holder;
    if (!holder) {
        if (!bw::SceneManager::GetActiveScene()) bw::SceneManager::CreateScene("Untitled");
        bw::GameObject* created = bw::GameObject::Create("Weapon templates");
        // Deactivated before anything is parented to it, so no copy is ever built under an active
        // object.
        created->SetActive(false);
        bw::SceneManager::DontDestroyOnLoad(created);
        holder = created;
    }
    return holder->transform();
}
}  // namespace

void ScriptableWeapon::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "ID", ID);
    bw::Field(v, "WeaponName", WeaponName);
    bw::ReferenceField(v, "DisplaySprite", DisplaySprite, bw::ReferenceKind::Texture);
    bw::Field(v, "Rarity", Rarity);
    bw::Field(v, "Position", Position);
    bw::Field(v, "WeaponPrefab", WeaponPrefab);
    bw::Field(v, "IsRestrictedDrop", IsRestrictedDrop);
}

// Values below 0 become Common and values above 5 become Astral.
ScriptableWeapon::ItemRarity ScriptableWeapon::ClampRarity(int value) {
    return static_cast<ItemRarity>(std::clamp(value, 0, kRarityCount - 1));
}

// Rare with two merges is 2 + 2 = 4, Legendary; Epic with four is 7, held at 5, Astral.
ScriptableWeapon::ItemRarity ScriptableWeapon::GetActualRarity(int numMerges) const {
    // Widened so a huge merge count cannot overflow before the clamp.
    long long sum = static_cast<long long>(Rarity) + numMerges;
    return ClampRarity(static_cast<int>(std::clamp<long long>(sum, 0, kRarityCount - 1)));
}

Player::WeaponController* ScriptableWeapon::GetWeaponController() {
    if (bw::GameObject* copy = templateCopy_.Get()) return copy->GetComponent<Player::WeaponController>();
    // A template that failed once is not rebuilt (and logged) at every stat question.
    if (!failedPath_.empty() && failedPath_ == WeaponPrefab.Path()) return nullptr;
    bw::Template* prefab = WeaponPrefab.Get();
    if (!prefab) {
        // Remembering the path instead of a plain flag lets a changed WeaponPrefab be tried again.
        failedPath_ = WeaponPrefab.Path();
        bw::Log::Error("Weapon '" + ID + "' has no weapon template" +
                       (WeaponPrefab.IsSet() ? " ('" + WeaponPrefab.Path() + "' cannot be loaded)" : ""));
        return nullptr;
    }
    bw::ObjectTreeBuilder builder({.file = prefab->Path()});
    builder.Add(prefab->Root(), nullptr, TemplateHolder());
    builder.BuildAll();
    bw::GameObject* root = builder.FirstRoot();
    Player::WeaponController* controller = root ? root->GetComponent<Player::WeaponController>() : nullptr;
    if (!controller) {
        failedPath_ = WeaponPrefab.Path();
        bw::Log::Error("Weapon '" + ID + "': template '" + prefab->Path() + "' has no WeaponController");
        // Without this the useless copy would stay under the holder, which outlives scene loads.
        if (root) bw::Object::DestroyImmediate(root);
        return nullptr;
    }
    templateCopy_ = root;
    return controller;
}

// The names are indexed by the enum's number, so their order must follow ItemRarity.
const char* ScriptableWeapon::RarityName(ItemRarity r) {
    static constexpr const char* kNames[] = {"Common", "Uncommon", "Rare", "Epic", "Legendary", "Astral"};
    const int i = static_cast<int>(r);
    return i >= 0 && i < kRarityCount ? kNames[i] : "Common";
}

}  // namespace Brackwater::GeneralGameplay
