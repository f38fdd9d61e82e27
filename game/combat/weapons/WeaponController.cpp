#include "game/combat/weapons/WeaponController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/store/Prefs.h"
#include "game/combat/weapons/GunController.h"

namespace Brackwater::Player {
namespace {
using Rarity = GeneralGameplay::ScriptableWeapon::ItemRarity;

int LevelSteps(int weaponLevel, int upgradeLevel, int evolutionLevel) {
    int steps = WeaponController::GetActualLevel(weaponLevel, upgradeLevel, evolutionLevel);
    // A hub decoration; read at every evaluation so building or removing it counts at once.
    if (bw::Prefs::GetInt(WeaponController::kPowerCatKey, 0) == 1) steps += 3;
    return steps;
}

// The formulas ask for the exact class, so a kind derived from a gun would count as a plain weapon.
const GunController* ExactGun(const WeaponController& w) {
    return typeid(w) == typeid(GunController) ? static_cast<const GunController*>(&w) : nullptr;
}
}  // namespace

void WeaponController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "thisWeapon", thisWeapon);
    bw::Field(v, "DamageValue", DamageValue);
    bw::Field(v, "AdditionalDamagePerWeaponLevel", AdditionalDamagePerWeaponLevel);
    bw::Field(v, "Ammo", Ammo);
    bw::Field(v, "FireRateDelayBeforeFiring", FireRateDelayBeforeFiring);
    bw::Field(v, "CritChance01", CritChance01);
    bw::Field(v, "IsChanneled", IsChanneled);
    bw::Field(v, "BurstCount", BurstCount);
    bw::Field(v, "WPMultiplier", WPMultiplier);
}

// No armor stats are applied yet: with no armor worn every stat gives back its starting value.
float WeaponController::GetDamageAtLevel(int weaponLevel, int upgradeLevel, int evolutionLevel,
                                         int mergeLevel, float additionalBaseDamage) const {
    const float m = static_cast<float>(mergeLevel);
    const float steps = static_cast<float>(LevelSteps(weaponLevel, upgradeLevel, evolutionLevel));
    return (1.0f + 0.5f * m) * (DamageValue + additionalBaseDamage) +
           (15.0f * m + AdditionalDamagePerWeaponLevel) * steps;
}

float WeaponController::GetCalculatedDPS(int weaponLevel, int upgradeLevel, int evolutionLevel,
                                         int mergeLevel, float additionalBaseDamage) const {
    const float delay = IsChanneled ? 0.1f : std::max(FireRateDelayBeforeFiring, 0.05f);
    const float damage =
        GetDamageAtLevel(weaponLevel, upgradeLevel, evolutionLevel, mergeLevel, additionalBaseDamage);
    float accuracy = 1.0f;
    float shots = 1.0f;
    if (const GunController* gun = ExactGun(*this)) {
        accuracy = gun->Accuracy01;
        shots = static_cast<float>(gun->NumberBulletsPerShot + BurstCount);
    }
    // Damage over time joins here once channelled damagers and bullets with ticks exist.
    const float dot = 0.0f;
    const float critPower = 1.0f;
    const float ammo = static_cast<float>(Ammo);
    const float rate = std::min(1.0f / delay, ammo);
    // A reload of zero or less is no reload time: the magazine never pauses the fire.
    const float reload = ReloadTimer();
    const float reloadFactor = reload > 0.0f ? (delay * ammo) / reload : 1.0f;
    return (dot / delay + shots * (damage * rate * accuracy) * (critPower * CritChance01 + 1.0f)) *
           reloadFactor;
}

int WeaponController::GetPowerLevel(int weaponLevel, int upgradeLevel, int evolutionLevel, int mergeLevel,
                                    float additionalBaselineDamage) const {
    const float dps =
        GetCalculatedDPS(weaponLevel, upgradeLevel, evolutionLevel, mergeLevel, additionalBaselineDamage);
    const GunController* gun = ExactGun(*this);
    const float factor = gun && gun->PenetrateByDefault ? 2.0f : 1.0f;
    const double p = static_cast<double>(factor * (dps * WPMultiplier));
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    if (!std::isfinite(p) || p >= kMax || p <= kMin) {
        bw::Log::Error("WeaponController '" + gameObject()->Name() + "': power " + std::to_string(p) +
                       " is not a whole number an int can hold; check the template's stats");
        return 0;
    }
    return static_cast<int>(std::nearbyint(p));  // halves go to the even neighbour
}

float WeaponController::RarityPriceFactor(Rarity rarity, float k) {
    switch (rarity) {
        case Rarity::Common:
            return 1.0f;
        case Rarity::Uncommon:
            return 1.0f + 0.25f * k;
        case Rarity::Rare:
            return 1.0f + 0.65f * k;
        case Rarity::Epic:
            return 1.0f + 1.15f * k;
        case Rarity::Legendary:
            return 1.0f + 1.55f * k;
        case Rarity::Astral:
            return 1.0f + 2.5f * k;
    }
    return 1.0f;
}

float WeaponController::GetSellPrice(int weaponLevel, int upgradeLevel, int evolutionLevel, int numMerges,
                                     float rarityMultiplierMultiplier) {
    GeneralGameplay::ScriptableWeapon* weapon = thisWeapon.Get();
    if (!weapon) {
        bw::Log::Error("WeaponController '" + gameObject()->Name() +
                       "' has no weapon definition (thisWeapon); its sell price counts as Common");
    }
    const Rarity rarity = weapon ? weapon->GetActualRarity(numMerges) : Rarity::Common;
    // The sell price never counts a record's extra base damage.
    const float power =
        static_cast<float>(GetPowerLevel(weaponLevel, upgradeLevel, evolutionLevel, numMerges, 0));
    return std::ceil(RarityPriceFactor(rarity, rarityMultiplierMultiplier) * power * 0.25f);
}

float WeaponController::GetUpgradeCost(int weaponLevel, int upgradeLevel, int evolutionLevel, int numMerges) {
    if (static_cast<long long>(upgradeLevel) >= 10LL * evolutionLevel + 10)
        return std::numeric_limits<float>::infinity();
    const float x = GetSellPrice(weaponLevel, upgradeLevel, evolutionLevel, numMerges, 0.5f) * 1.5f *
                    static_cast<float>(upgradeLevel + 1) / 5.0f;
    return 5.0f * std::nearbyint(x);
}

int WeaponController::GetActualLevel(int weaponLevel, int upgradeLevel, int evolutionLevel) {
    return weaponLevel + upgradeLevel + 10 * evolutionLevel;
}

int WeaponController::GetMaxLevel(int evolutionLevel) {
    return evolutionLevel < 2 ? 10 + 20 * evolutionLevel : kNoLevelCap;
}

bw::Color WeaponController::GetColor(int upgradeLevel, int evolutionLevel) {
    if (evolutionLevel > 0) return {0.5495062f, 0.03137253f, 0.9960784f, 1.0f};
    if (upgradeLevel > 0) return {0.03718669f, 0.9960784f, 0.03137253f, 1.0f};
    return {0.03137253f, 0.770898f, 0.9960784f, 1.0f};
}

bool WeaponController::IsPowerWeak(float power, bool enemyManagerPresent,
                                   std::optional<float> bonusWPTarget) {
    if (!enemyManagerPresent) return false;
    const float threshold =
        bonusWPTarget ? *bonusWPTarget * 0.25f : bw::Prefs::GetFloat(kWeakThresholdKey, 0.0f);
    return power < threshold - 25.0f;
}

}  // namespace Brackwater::Player
