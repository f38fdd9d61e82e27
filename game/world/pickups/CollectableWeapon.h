#pragma once
#include "engine/core/Event.h"
#include "engine/data/AssetRef.h"
#include "game/items/ScriptableWeapon.h"
#include "game/world/pickups/CollectableItem.h"

namespace Brackwater::GeneralGameplay {

// A weapon on the ground: a card during a level's play, else straight into the inventory; as the level's
// power weapon it becomes the run's bonus weapon.
class CollectableWeapon : public GuidedCollectableItem {
public:
    static constexpr float kModelWidth = 2.5f;
    static constexpr float kModelHeight = 1.0f;
    static constexpr const char* kCollectedKey = "WeaponsCollected";

    bw::AssetRef<ScriptableWeapon> weapon;
    int weaponLevel = 1;
    float weaponPowerLevelBaselineOverride = 0;
    bool IsPowerWeapon = false;
    bw::Ref<bw::Transform> weaponTransform;
    bw::Ref<bw::Text> weaponNameText;
    bw::Ref<bw::Text> levelDisplay;

    void Reflect(bw::FieldVisitor& v) override;
    // overrideWeaponLevel -1 rolls the level from the seed.
    void Initialize(ScriptableWeapon* item, int seed, int overrideWeaponLevel,
                    float overrideWeaponBaselinePowerLevel);
    ScriptableWeapon* Weapon() { return weapon.Get(); }
    int WeaponLevel() const { return weaponLevel; }
    // Taken at once through CollectThis alone (no flight, sound or event).
    void CollectNow() { CollectThis(); }

protected:
    void CollectThis() override;
    int BeamIndex() const override;
    BeamTable Table() const override { return BeamTable::Weapon; }
};

}  // namespace Brackwater::GeneralGameplay
