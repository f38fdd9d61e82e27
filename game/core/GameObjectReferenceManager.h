#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"
#include "engine/render/Material.h"
#include "game/items/ScriptableLoot.h"

namespace Brackwater::Managers {

// Persistent holder of the templates and assets that many parts of the game use without owning them,
// and of the seeded level roll of a dropped weapon.
class GameObjectReferenceManager : public bw::Component, public bw::Singleton<GameObjectReferenceManager> {
public:
    bw::AssetRef<bw::Template> WeaponDropLootPrefab;
    bw::AssetRef<bw::Template> LootDropLootPrefab;
    bw::AssetRef<bw::Template> CharmDropLootPrefab;
    bw::AssetRef<bw::Template> ArmorDropLootPrefab;
    bw::AssetRef<bw::Template> PlayerPrefab;
    bw::AssetRef<bw::Template> GroundIndicatorPrefab;
    bw::Material SilverGunMaterial;
    bw::Material GoldGunMaterial;
    bw::AssetRef<bw::Template> GroundExplode;
    bw::AssetRef<bw::Template> SleepingPrefab;
    bw::AssetRef<GeneralGameplay::ScriptableLoot> GoldenTags;

    void Awake() override;
    void Reflect(bw::FieldVisitor& v) override;

    // The same seed always gives the same level: one draw of the loot roll's generator through the curve,
    // rounded half to even.
    int GetRandomWeaponLevel(int seed) const;

    bw::AnimationCurve& WeaponLevelCurve() { return weaponLevelCurve01_; }

private:
    bw::AnimationCurve weaponLevelCurve01_;
};

}  // namespace Brackwater::Managers
