#pragma once
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/data/AssetRef.h"
#include "game/items/ScriptableWeapon.h"

namespace Brackwater::Player {

// Base of every weapon on the player's belt. This part holds the designer stats and the stat formulas the
// whole game uses (power, damage per second, prices); they are asked of a definition's template with a
// saved weapon's levels and never change the component they run on.
class WeaponController : public bw::Component {
public:
    static constexpr float ChanneledDamageDiv = 5;
    static constexpr const char* kPowerCatKey = "PowerCat";
    static constexpr const char* kWeakThresholdKey = "MaxEvalUsedToTellPlayers";
    static constexpr int kNoLevelCap = 2147483647;

    bw::AssetRef<GeneralGameplay::ScriptableWeapon> thisWeapon;
    float DamageValue = 0;
    float AdditionalDamagePerWeaponLevel = 0;
    int Ammo = 0;
    float FireRateDelayBeforeFiring = 0;
    float CritChance01 = 0;
    bool IsChanneled = false;
    int BurstCount = 1;
    float WPMultiplier = 1;

    void Reflect(bw::FieldVisitor& v) override;

    GeneralGameplay::ScriptableWeapon* ThisWeapon() { return thisWeapon.Get(); }
    // Full reload time; each kind stores its own.
    virtual float ReloadTimer() const = 0;
    virtual void SetReloadTimer(float value) = 0;

    float GetDamageAtLevel(int weaponLevel, int upgradeLevel, int evolutionLevel, int mergeLevel,
                           float additionalBaseDamage) const;
    float GetCalculatedDPS(int weaponLevel, int upgradeLevel, int evolutionLevel, int mergeLevel,
                           float additionalBaseDamage) const;
    int GetPowerLevel(int weaponLevel, int upgradeLevel, int evolutionLevel, int mergeLevel,
                      float additionalBaselineDamage) const;
    float GetSellPrice(int weaponLevel, int upgradeLevel, int evolutionLevel, int numMerges,
                       float rarityMultiplierMultiplier);
    float GetUpgradeCost(int weaponLevel, int upgradeLevel, int evolutionLevel, int numMerges);

    static int GetActualLevel(int weaponLevel, int upgradeLevel, int evolutionLevel);
    static int GetMaxLevel(int evolutionLevel);
    static bw::Color GetColor(int upgradeLevel, int evolutionLevel);
    // The weak marker's rule: `bonusWPTarget` is the bonus level's target while one is played; outside
    // bonus levels the stored threshold counts.
    static bool IsPowerWeak(float power, bool enemyManagerPresent, std::optional<float> bonusWPTarget);

    // Rarity factor of the sell price for rarity factor scale k.
    static float RarityPriceFactor(GeneralGameplay::ScriptableWeapon::ItemRarity rarity, float k);

protected:
    WeaponController() = default;
};

}  // namespace Brackwater::Player
