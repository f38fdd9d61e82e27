/*
 * Fires a gun's projectiles and runs the charge cycle of charge weapons. A shot rolls once for a
 * critical, picks a template, and clones it at the muzzle for each bullet with its damage and
 * spread. In a charge weapon an empty magazine turns discharging on and is refilled;
 * UpdateBackgroundReload then drains it and asks for a reload, whose event turns discharging off.
 * OnFirstFrame makes the subscriptions that drive this, so the cycle cannot start earlier. Charms
 * adjust the stats in place and remember what they added, so that it can be taken back.
 */
#include "game/combat/weapons/GunController.h"

#include <cmath>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/projectiles/BulletController.h"
#include "game/combat/projectiles/ProjectilePrototypes.h"
#include "game/combat/projectiles/ThrowableBombController.h"
#include "game/core/AudioManager.h"
#include "game/core/HapticManager.h"
#include "game/core/ResourceManager.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/items/ScriptableGun.h"

namespace Brackwater::Player {

BW_COMPONENT_NAMED(Brackwater::Player::GunController, GunController);

void GunController::Reflect(bw::FieldVisitor& v) {
    WeaponController::Reflect(v);
    bw::Field(v, "ReloadTimer", reloadTimer_);
    bw::Field(v, "Accuracy01", Accuracy01);
    bw::Field(v, "NumberBulletsPerShot", NumberBulletsPerShot);
    bw::Field(v, "PenetrateByDefault", PenetrateByDefault);
    bw::Field(v, "IsChargeWeapon", IsChargeWeapon);
    bw::Field(v, "BulletSpeed", bulletSpeed_);
    bw::Field(v, "muzzleParticle", muzzleParticle);
    bw::Field(v, "firingTransform", firingTransform);
    bw::Field(v, "projectilePrefab", projectilePrefab);
    bw::Field(v, "projectilePrefabDischarge", projectilePrefabDischarge);
    bw::Field(v, "casingString", casingString);
    bw::Field(v, "hasSound", hasSound);
    bw::ReferenceField(v, "shootingSoundEventReference", shootingSoundEventReference,
                       bw::ReferenceKind::SoundEvent);
}

void GunController::Awake() {
    GeneralGameplay::ScriptableWeapon* definition = thisWeapon.Get();
    // A definition of another kind is dropped, which leaves the gun without a definition rather
    // than with one of the wrong type.
    if (definition && !dynamic_cast<GeneralGameplay::ScriptableGun*>(definition)) {
        bw::Log::Error(kNotAGun);
        thisWeapon = bw::AssetRef<GeneralGameplay::ScriptableWeapon>();
    }
}

void GunController::ComputeDamage() {
    WeaponController::ComputeDamage();
    auto* armor = Managers::ArmorInventoryManager::Instance();
    const int level =
        armor ? armor->GetPremiumStatLevel(GeneralGameplay::PremiumArmorStat::Stat::GunDamage) : 0;
    // Each level adds 10 percent: 20 damage at level 2 becomes 24. Levels outside 1 to 3 add
    // nothing. The factor applies to what the base call leaves in `damagePerShot`, so that call
    // has to come first.
    if (level >= 1 && level <= 3) damagePerShot *= 1.0f + 0.1f * static_cast<float>(level);
}

// Raises the event on every call, also when the value stays the same, so listeners must cope with
// repeats.
void GunController::SetIsDischarging(bool value) {
    isDischarging_ = value;
    OnDischarging.Raise(value);
}

void GunController::OnFirstFrame() {
    WeaponController::OnFirstFrame();
    if (bw::Template* projectile = projectilePrefab.Get()) {
        // The speed is read from the shared inactive prototype, so no projectile has to be fired
        // to learn it.
        if (bw::GameObject* prototype = ProjectilePrototypes::Get(*projectile)) {
            if (auto* bullet = prototype->GetComponent<BulletController>())
                SetBulletSpeed(bullet->TravelSpeed());
            else if (auto* bomb = prototype->GetComponent<ThrowableBombController>())
                SetBulletSpeed(bomb->TravelSpeed());
        }
    }
    // Everything below, including the sound instance, exists for charge weapons only; other guns
    // play a one-shot per shot.
    if (!IsChargeWeapon) return;
    ammoChanged_ = OnCurrentAmmoChanged.Subscribe([this](int ammo) {
        // While discharging, an empty magazine must not refill again; UpdateBackgroundReload
        // answers it with a reload instead.
        if (ammo != 0 || isDischarging_) return;
        // The magazine ran dry while charging: discharge a full magazine of full-strength shots.
        SetIsDischarging(true);
        SetCurrentAmmo(TotalAmmo());
    });
    reloadChanged_ = OnReloadDetailChanged.Subscribe(
        [this](const std::shared_ptr<ReloadDetail>&) { SetIsDischarging(false); });
    if (auto* audio = Managers::AudioManager::Instance();
        audio && hasSound && !shootingSoundEventReference.empty())
        audioInstance_ = audio->CreateInstance(shootingSoundEventReference, this);
}

void GunController::DoFireWeapon(bw::Vector3 targetPosition, WeaponController* weapon) {
    // One roll covers the whole shot, so the pellets of a spread are critical together or not at
    // all.
    const bool critical = RollCritical();
    Managers::HapticManager::PlayHaptic(Managers::HapticManager::HapticType::FireWeapon);
    float charge = 0;
    if (auto* audio = Managers::AudioManager::Instance(); !IsChargeWeapon && hasSound && audio)
        audio->PlayOneShot(shootingSoundEventReference, transform()->Position());
    if (IsChargeWeapon) {
        // Charge grows as the magazine empties: with 4 of 10 rounds left it is (10 - 4) / 10 =
        // 0.6. While discharging it is fixed at full.
        charge = isDischarging_
                     ? 1.0f
                     : static_cast<float>(TotalAmmo() - CurrentAmmo()) / static_cast<float>(TotalAmmo());
        if (hasSound && audioInstance_) {
            // The parameter is set before the start, so the sound begins at the current charge.
            audioInstance_.SetParameter("Charge", charge);
            audioInstance_.Start();
        }
    }
    // A gun without a discharge template fires its normal projectile in both phases.
    bw::Template* projectile = isDischarging_ && projectilePrefabDischarge.IsSet()
                                   ? projectilePrefabDischarge.Get()
                                   : projectilePrefab.Get();
    if (!projectile) {
        bw::Log::ErrorOnce(
            "GunController no projectile " + gameObject()->Name(),
            "GunController '" + gameObject()->Name() + "' has no projectile template; it fires nothing");
    }
    bw::Transform* muzzle = firingTransform.Get() ? firingTransform.Get() : transform();
    const GeneralGameplay::ScriptableCharm* charm = CurrentCharm();
    // Without a template the loop does not run, yet the casing and the muzzle flash below still
    // appear.
    for (int i = 0; projectile && i < NumberBulletsPerShot; ++i) {
        bw::GameObject* shot =
            ProjectilePrototypes::Spawn(*projectile, muzzle->Position(), muzzle->Rotation());
        auto* controller = shot ? shot->GetComponent<ProjectileController>() : nullptr;
        if (!controller) continue;
        // Compares the exact type, so a class derived from BulletController gets neither the charm
        // nor the penetration setting from here.
        if (typeid(*controller) == typeid(BulletController)) {
            auto* bullet = static_cast<BulletController*>(controller);
            bullet->currentCharm = charm ? charm->CharmType : BulletController::BulletCharm::None;
            bullet->PenetrateByDefault = PenetrateByDefault;
        }
        const float damage = CriticalDamage(critical);
        if (IsChargeWeapon) {
            // Damage runs from a quarter at no charge to the full amount at full charge: a charge
            // of 0.6 gives 0.25 + 0.75 * 0.6 = 0.7 of it. The spread passed along is the inverse
            // of accuracy, so 0.9 accuracy gives 0.1.
            controller->FireThis(targetPosition, 1.0f - Accuracy01, damage * (0.25f + 0.75f * charge),
                                 critical, weapon, i, NumberBulletsPerShot);
            controller->SetChargeValue(charge);
        } else {
            controller->FireThis(targetPosition, 1.0f - Accuracy01, damage, critical, weapon, i,
                                 NumberBulletsPerShot);
        }
    }
    SpawnCasing();
    if (bw::ParticleSystem* flash = muzzleParticle.Get()) flash->Play(true);
}

void GunController::SpawnCasing() {
    // An empty name means that the gun ejects no casings, which is not an error.
    if (casingString.empty()) return;
    auto* pools = Managers::ResourceManager::Instance();
    if (!pools) {
        bw::Log::ErrorOnce("GunController no pools",
                           "GunController: the scene has no ResourceManager; no casings");
        return;
    }
    bw::GameObject* casing = pools->SpawnFromPool(casingString, transform()->Position());
    if (!casing) return;
    bw::Transform* gun = transform();
    casing->transform()->SetRotation(gun->Rotation());
    if (auto* body = casing->GetComponent<bw::Rigidbody>()) {
        // The casing is thrown to the gun's right, with a random part up or down and a smaller one
        // along the barrel so that casings do not all land alike.
        body->AddForce(gun->Right() * 5.0f + gun->Up() * bw::Random::Range(-2.0f, 2.0f) +
                           gun->Forward() * bw::Random::Range(-0.5f, 0.5f),
                       bw::ForceMode::VelocityChange);
        body->AddTorque(bw::Random::OnUnitSphere() * 8.0f, bw::ForceMode::VelocityChange);
    }
}

void GunController::CharmSaveChanged(const GeneralGameplay::ScriptableCharm* charm) {
    using Kind = GeneralGameplay::ScriptableCharm::BulletCharm;
    WeaponController::CharmSaveChanged(charm);
    // Undo exactly what the previous charm added, so the same charm twice equals it once.
    DamageValue -= bonusCharmDamage_;
    DamageRange -= bonusCharmRange_;
    CritChance01 -= bonusCharmCritChance_;
    SetTotalAmmo(std::max(1, TotalAmmo() - bonusCharmAmmo_));
    SetCurrentAmmo(CurrentAmmo() - bonusCharmAmmo_);
    bonusCharmDamage_ = bonusCharmRange_ = bonusCharmCritChance_ = 0;
    bonusCharmAmmo_ = 0;
    // A null charm counts as None, so removing a charm only undoes the old bonus. Kinds without a
    // case here change no stat of the gun; DoFireWeapon still hands them to the bullets.
    switch (charm ? charm->CharmType : Kind::None) {
        case Kind::Power:
            // Taken from the value after the undo above, so bonuses do not compound: 40 gains 10
            // and becomes 50, and setting the same charm again goes back to 40 and up to 50.
            bonusCharmDamage_ = DamageValue * 0.25f;
            DamageValue += bonusCharmDamage_;
            break;
        case Kind::Range:
            bonusCharmRange_ = DamageRange * 0.25f;
            DamageRange += bonusCharmRange_;
            break;
        case Kind::Ammo:
            // Rounded up to whole rounds, so a magazine of 9 gains 5 and holds 14. The same count
            // is stored for the undo, which therefore needs no rounding of its own.
            bonusCharmAmmo_ = static_cast<int>(std::ceil(static_cast<float>(TotalAmmo()) * 0.5f));
            SetTotalAmmo(std::max(1, TotalAmmo() + bonusCharmAmmo_));
            SetCurrentAmmo(CurrentAmmo() + bonusCharmAmmo_);
            break;
        case Kind::Critical:
            bonusCharmCritChance_ = 0.25f;
            CritChance01 += 0.25f;
            break;
        default:
            break;
    }
    // Damage per shot depends on the stats changed above, so it is computed again, but only once a
    // save is there.
    if (save_) ComputeDamage();
}

void GunController::UpdateBackgroundReload() {
    if (!IsChargeWeapon || !isDischarging_) {
        WeaponController::UpdateBackgroundReload();
        return;
    }
    // A reload already under way refills the magazine, so the drain pauses for it.
    if (IsReloading()) return;
    dischargeTimer_ -= bw::Time::DeltaTime();
    // A full magazine does not drain, so the refill after charging stays whole until the first
    // shot. The timer keeps running down meanwhile, so the first round may drain as soon as that
    // shot is fired.
    if (dischargeTimer_ > 0 || CurrentAmmo() >= TotalAmmo()) return;
    SetCurrentAmmo(CurrentAmmo() - 1);
    // One round is lost per `stepwiseReloadTimerMax_` seconds, on top of those fired.
    dischargeTimer_ = stepwiseReloadTimerMax_;
    if (CurrentAmmo() <= 0) TryReloadWeapon();
}

}  // namespace Brackwater::Player
