/*
 * Adds to the weapon base class the data and overrides of a projectile gun. The base drives the
 * firing: its FireOneShot calls DoFireWeapon and then spends ammo, while the overrides here hook
 * into damage, charm changes and background reload. Accuracy, pellet count and penetration also
 * feed the base's DPS and power formulas, which read them only when the object's exact class is
 * this one. A class derived from it would lose them there, along with the gun damage bonus from
 * armor.
 */
#pragma once
#include <string>

#include "engine/audio/EventInstance.h"
#include "engine/core/Object.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"
#include "game/combat/weapons/WeaponController.h"

namespace bw {
class ParticleSystem;
class Transform;
}  // namespace bw

namespace Brackwater::Player {

// The weapon kind that fires projectiles: pellets with spread, the stat charms, charge guns that build up
// as they empty and then discharge, casings and the muzzle flash.
class GunController : public WeaponController {
public:
    static constexpr const char* kDefaultCasing = "Casing";
    static constexpr const char* kNotAGun = "TRIED TO ASSIGN A NON-GUN TO THIS GUNCONTROLLER!";

    // Scales the hit part of the DPS estimate, so 0.5 halves it; damage over time is not touched.
    float Accuracy01 = 1;
    // GetCalculatedDPS adds BurstCount to this: 5 pellets with a BurstCount of 1 count as 6 shots.
    int NumberBulletsPerShot = 1;
    // Doubles the result of GetPowerLevel, and with it the sell price and upgrade cost built on
    // that.
    bool PenetrateByDefault = false;
    bool IsChargeWeapon = false;
    bw::Ref<bw::ParticleSystem> muzzleParticle;
    bw::Ref<bw::Transform> firingTransform;
    bw::AssetRef<bw::Template> projectilePrefab;
    bw::AssetRef<bw::Template> projectilePrefabDischarge;
    std::string casingString = kDefaultCasing;
    bool hasSound = true;
    std::string shootingSoundEventReference;

    // Raised with true when a discharge starts and false when it ends.
    bw::Event<bool> OnDischarging;

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;

    // False lets FireOneShot go on to ammo and reload; true would end it right after the shot.
    bool IsUnlimitedAmmo() const override { return false; }
    bw::Template* ProjectilePrefab() override { return projectilePrefab.Get(); }
    float ReloadTimer() const override { return reloadTimer_; }
    void SetReloadTimer(float value) override { reloadTimer_ = value; }
    float BulletSpeed() const override { return bulletSpeed_; }
    void SetBulletSpeed(float value) override { bulletSpeed_ = value; }
    void DoFireWeapon(bw::Vector3 targetPosition, WeaponController* weapon) override;
    void CharmSaveChanged(const GeneralGameplay::ScriptableCharm* charm) override;
    void UpdateBackgroundReload() override;

    bool IsDischarging() const { return isDischarging_; }
    void SetIsDischarging(bool value);
    float BonusCharmDamage() const { return bonusCharmDamage_; }
    int BonusCharmAmmo() const { return bonusCharmAmmo_; }

protected:
    void ComputeDamage() override;
    void OnFirstFrame() override;

private:
    void SpawnCasing();

    float reloadTimer_ = 0;
    float bulletSpeed_ = 0;
    bool isDischarging_ = false;
    float dischargeTimer_ = 0;
    float bonusCharmDamage_ = 0, bonusCharmRange_ = 0, bonusCharmCritChance_ = 0;
    int bonusCharmAmmo_ = 0;
    bw::EventInstance audioInstance_;
    bw::Subscription ammoChanged_, reloadChanged_;
};

}  // namespace Brackwater::Player
