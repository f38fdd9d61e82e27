/*
 * Fills the shared prefabs, materials and curve from named fields, registers the object as its
 * class's singleton in Awake, and turns a seed into a weapon level through the curve.
 */
#include "game/core/GameObjectReferenceManager.h"

#include <cmath>

#include "engine/core/SeededRandom.h"

BW_COMPONENT_NAMED(Brackwater::Managers::GameObjectReferenceManager, GameObjectReferenceManager);

namespace Brackwater::Managers {

void GameObjectReferenceManager::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "WeaponDropLootPrefab", WeaponDropLootPrefab);
    bw::Field(v, "LootDropLootPrefab", LootDropLootPrefab);
    bw::Field(v, "CharmDropLootPrefab", CharmDropLootPrefab);
    bw::Field(v, "ArmorDropLootPrefab", ArmorDropLootPrefab);
    bw::Field(v, "PlayerPrefab", PlayerPrefab);
    bw::Field(v, "GroundIndicatorPrefab", GroundIndicatorPrefab);
    bw::Field(v, "SilverGunMaterial", SilverGunMaterial);
    bw::Field(v, "GoldGunMaterial", GoldGunMaterial);
    bw::Field(v, "GroundExplode", GroundExplode);
    bw::Field(v, "SleepingPrefab", SleepingPrefab);
    bw::Field(v, "GoldenTags", GoldenTags);
    bw::Field(v, "weaponLevelCurve01", weaponLevelCurve01_);
}

void GameObjectReferenceManager::Awake() {
    CreateSingleton(true);
}

int GameObjectReferenceManager::GetRandomWeaponLevel(int seed) const {
    // The seed is widened with its sign, so -1 becomes the largest 64-bit value and negative seeds
    // work too.
    bw::SeededRandom rng(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)));
    auto u = static_cast<float>(rng.NextDouble());
    // A curve value of 2.5 gives 2 and 3.5 gives 4 in the default rounding mode; the curve alone
    // sets the range of levels.
    return static_cast<int>(std::nearbyint(weaponLevelCurve01_.Evaluate(u)));
}

}  // namespace Brackwater::Managers
