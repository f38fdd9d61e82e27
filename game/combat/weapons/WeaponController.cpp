/*
 * Holds what the weapon kinds share: the stat and price formulas, and the behaviour of a live
 * copy. Damage feeds DPS, DPS feeds power, and power feeds sell price and upgrade cost, so a
 * change early in that chain moves all later numbers. A live copy gets its record through
 * Initialize; ShootThis then fires, spends ammo and starts a reload when the magazine is empty.
 * Streams and bursts run on timers that the update methods count down. The charm in use adds
 * models to the weapon and effects to its hits and kills.
 */
#include "game/combat/weapons/WeaponController.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <typeinfo>

#include "engine/anim/Animator.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/Prefs.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/HealthController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/projectiles/BulletController.h"
#include "game/combat/projectiles/ExplosionController.h"
#include "game/combat/projectiles/ProjectilePrototypes.h"
#include "game/combat/weapons/ChanneledDamager.h"
#include "game/combat/weapons/GunController.h"
#include "game/combat/weapons/HeldBombController.h"
#include "game/combat/weapons/LaserBeamController.h"
#include "game/combat/weapons/MeleeWeaponController.h"
#include "game/core/CameraControl.h"
#include "game/core/GameObjectReferenceManager.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/items/WeaponSave.h"

namespace Brackwater::Player {
namespace {
using Rarity = GeneralGameplay::ScriptableWeapon::ItemRarity;

// Weapon level 4, upgrade 3 and evolution 1 give 4 + 3 + 10 = 17 steps, or 20 with the decoration.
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

// A missing projectile, prototype or BulletController gives 0, so such a weapon adds nothing here
// to its DPS.
float ProjectileDamagePerTick(WeaponController& weapon) {
    bw::Template* projectile = weapon.ProjectilePrefab();
    bw::GameObject* prototype = projectile ? ProjectilePrototypes::Get(*projectile) : nullptr;
    auto* bullet = prototype ? prototype->GetComponent<BulletController>() : nullptr;
    return bullet ? bullet->DamagePerTick() : 0.0f;
}

// Without an inventory in the scene the starting value comes back unchanged, so the formulas still
// work there.
float ArmorStatOf(GeneralGameplay::ArmorStat::Stat stat, float startingValue) {
    auto* armor = Managers::ArmorInventoryManager::Instance();
    return armor ? armor->GetStatFromType(stat, startingValue) : startingValue;
}

int PremiumStatLevel(GeneralGameplay::PremiumArmorStat::Stat stat) {
    auto* armor = Managers::ArmorInventoryManager::Instance();
    return armor ? armor->GetPremiumStatLevel(stat) : 0;
}

void WeaponController::RendererIndex::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "Renderer", Renderer);
    bw::Field(v, "Indices", Indices);
}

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
    bw::Field(v, "DamageRange", DamageRange);
    bw::Field(v, "CanFireOverWalls", CanFireOverWalls);
    bw::Field(v, "CanHaveCharm", CanHaveCharm);
    bw::Field(v, "WeaponType", WeaponType);
    bw::Field(v, "allEvolutionMaterialIndices", allEvolutionMaterialIndices);
    bw::Field(v, "charmPosition", charmPosition);
    bw::Field(v, "channeledSystem", channeledSystem);
    bw::Field(v, "channeledDamager", channeledDamager);
    bw::Field(v, "laserBeamController", laserBeamController);
    bw::Field(v, "isDOT", isDOT);
}

// With DamageValue 20, 5 extra per level, merge level 1, 10 steps and no additional base damage:
// 1.5 * 20 + (15 + 5) * 10 = 230. A merge thus raises both the base and the gain per step. Armor
// is applied last, to the whole sum.
float WeaponController::GetDamageAtLevel(int weaponLevel, int upgradeLevel, int evolutionLevel,
                                         int mergeLevel, float additionalBaseDamage) const {
    using Stat = GeneralGameplay::ArmorStat::Stat;
    const float m = static_cast<float>(mergeLevel);
    const float steps = static_cast<float>(LevelSteps(weaponLevel, upgradeLevel, evolutionLevel));
    const float raw = (1.0f + 0.5f * m) * (DamageValue + additionalBaseDamage) +
                      (15.0f * m + AdditionalDamagePerWeaponLevel) * steps;
    // Compares exact classes, so a class derived from one of these three gets the raw value with
    // no armor bonus.
    const std::type_info& kind = typeid(*this);
    if (kind == typeid(GunController)) return ArmorStatOf(Stat::GunDamage, raw);
    if (kind == typeid(HeldBombController)) return ArmorStatOf(Stat::ExplosiveDamage, raw);
    if (kind == typeid(MeleeWeaponController)) return ArmorStatOf(Stat::MeleeDamage, raw);
    return raw;
}

// Worked example without damage over time: damage 100, delay 0.5, accuracy 0.8, 2 shots, 10
// rounds, reload 2, critical chance 0.1 and power 1. The rate is 2, so 2 * (100 * 2 * 0.8) * 1.1 =
// 352, and the reload factor 0.5 * 10 / 2 = 2.5 makes it 880.
float WeaponController::GetCalculatedDPS(int weaponLevel, int upgradeLevel, int evolutionLevel,
                                         int mergeLevel, float additionalBaseDamage) const {
    // The floor keeps a delay of 0 from dividing by zero below and caps the rate at 20 shots a
    // second.
    const float delay = IsChanneled ? 0.1f : std::max(FireRateDelayBeforeFiring, 0.05f);
    const float damage =
        GetDamageAtLevel(weaponLevel, upgradeLevel, evolutionLevel, mergeLevel, additionalBaseDamage);
    float accuracy = 1.0f;
    // Stays 1 for kinds other than a gun, whatever their BurstCount.
    float shots = 1.0f;
    if (const GunController* gun = ExactGun(*this)) {
        accuracy = gun->Accuracy01;
        shots = static_cast<float>(gun->NumberBulletsPerShot + BurstCount);
    }
    float dot = channeledDamager.Get() ? damage / ChanneledDamageDiv : 0.0f;
    // The cast is needed because ProjectilePrefab() is not a const method.
    dot += ProjectileDamagePerTick(const_cast<WeaponController&>(*this));
    const float critPower = ArmorStatOf(GeneralGameplay::ArmorStat::Stat::CritPower, 1.0f);
    const float ammo = static_cast<float>(Ammo);
    // No more shots per second than the magazine holds: a delay of 0.05 with 5 rounds counts as 5,
    // not 20.
    const float rate = std::min(1.0f / delay, ammo);
    // A reload of zero or less is no reload time: the magazine never pauses the fire.
    const float reload = ReloadTimer();
    // Time to empty the magazine over time to refill it; it rises above 1 when firing lasts longer
    // than the reload.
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
    // Held as a double so it can be compared with the int limits before the cast; casting a float
    // outside the int range is undefined behaviour.
    const double p = static_cast<double>(factor * (dps * WPMultiplier));
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    if (!std::isfinite(p) || p >= kMax || p <= kMin) {
        bw::Log::Error("WeaponController '" + gameObject()->Name() + "': power " + std::to_string(p) +
                       " is not a whole number an int can hold; check the template's stats");
        // A power of 0 carries on into a sell price and an upgrade cost of 0.
        return 0;
    }
    return static_cast<int>(std::nearbyint(p));  // halves go to the even neighbour
}

// `k` scales only the part above 1: Rare gives 1.65 at k = 1 and 1.325 at k = 0.5, the value
// GetUpgradeCost uses.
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
    // Rounded up: power 101 at a factor of 1.65 gives 41.66, so the price is 42.
    return std::ceil(RarityPriceFactor(rarity, rarityMultiplierMultiplier) * power * 0.25f);
}

float WeaponController::GetUpgradeCost(int weaponLevel, int upgradeLevel, int evolutionLevel, int numMerges) {
    // Each evolution opens ten more upgrades: at evolution 0, levels 0 to 9 have a price and level
    // 10 costs infinity, which no balance can meet. The 64-bit product can't overflow for large
    // evolution levels.
    if (static_cast<long long>(upgradeLevel) >= 10LL * evolutionLevel + 10)
        return std::numeric_limits<float>::infinity();
    // Dividing by 5 here and multiplying after rounding makes the cost a multiple of 5. A sell
    // price of 100 at upgrade level 3 gives 100 * 1.5 * 4 / 5 = 120, so 600.
    const float x = GetSellPrice(weaponLevel, upgradeLevel, evolutionLevel, numMerges, 0.5f) * 1.5f *
                    static_cast<float>(upgradeLevel + 1) / 5.0f;
    return 5.0f * std::nearbyint(x);
}

int WeaponController::GetActualLevel(int weaponLevel, int upgradeLevel, int evolutionLevel) {
    return weaponLevel + upgradeLevel + 10 * evolutionLevel;
}

// Evolution 0 stops at 10 and evolution 1 at 30; from 2 on there is no cap.
int WeaponController::GetMaxLevel(int evolutionLevel) {
    return evolutionLevel < 2 ? 10 + 20 * evolutionLevel : kNoLevelCap;
}

bw::Color WeaponController::GetColor(int upgradeLevel, int evolutionLevel) {
    // Asked first, so a weapon that is both evolved and upgraded shows the evolution colour.
    if (evolutionLevel > 0) return {0.5495062f, 0.03137253f, 0.9960784f, 1.0f};
    if (upgradeLevel > 0) return {0.03718669f, 0.9960784f, 0.03137253f, 1.0f};
    return {0.03137253f, 0.770898f, 0.9960784f, 1.0f};
}

bool WeaponController::IsPowerWeak(float power, bool enemyManagerPresent,
                                   std::optional<float> bonusWPTarget) {
    if (!enemyManagerPresent) return false;
    // A bonus target of 400 gives a threshold of 100, so power below 75 is weak. With neither a
    // target nor a stored threshold the limit is -25, which no power of 0 or more falls under.
    const float threshold =
        bonusWPTarget ? *bonusWPTarget * 0.25f : bw::Prefs::GetFloat(kWeakThresholdKey, 0.0f);
    return power < threshold - 25.0f;
}

// ---- A live copy ----

void WeaponController::Initialize(int weaponLevel, int upgradeLevel, WeaponSave* save) {
    if (!save) {
        bw::Log::Error("WeaponController '" + gameObject()->Name() + "': Initialize without a weapon record");
        return;
    }
    // Levels and record are stored before ComputeDamage, which reads them from the members.
    weaponLevel_ = weaponLevel;
    upgradeLevel_ = upgradeLevel;
    save_ = save;
    NumMerge = save->MergeLevel();
    ComputeDamage();
    // The total goes first because SetCurrentAmmo clamps to it. At least 1 round is kept even if
    // the template says 0.
    SetTotalAmmo(std::max(Ammo, 1));
    SetCurrentAmmo(totalAmmo_);
    SetEvolutionOn(save->EvolutionLevel());
    CalculatedWeaponPower =
        static_cast<float>(GetPowerLevel(weaponLevel, upgradeLevel, save->EvolutionLevel(),
                                         save->MergeLevel(), save->AdditionalBaselineDamage()));
    if (auto* inventory = Managers::WeaponInventoryManager::Instance())
        recordSold_ = inventory->OnWeaponSold.Subscribe([this](WeaponSave& sold) { ForgetSave(&sold); });
}

// Does nothing without a record, so the last damage value stays. The channelled damager gets its
// own copy of the numbers, so it has to be told again whenever they change.
void WeaponController::ComputeDamage() {
    if (!save_) return;
    damagePerShot = GetDamageAtLevel(weaponLevel_, upgradeLevel_, save_->EvolutionLevel(),
                                     save_->MergeLevel(), save_->AdditionalBaselineDamage());
    if (auto* damager = channeledDamager.Get())
        damager->SetDamage(damagePerShot, isDOT ? damagePerShot / ChanneledDamageDiv : 0.0f, this);
}

// Drops the raw pointers to a sold record before they can dangle. The two are tested apart, since
// the charm record can be attached without Initialize.
void WeaponController::ForgetSave(const WeaponSave* record) {
    if (!record) return;
    if (save_ == record) save_ = nullptr;
    if (saveForCharm_ == record) {
        saveForCharm_ = nullptr;
        charmChanged_.Reset();
    }
}

void WeaponController::AttachToSaveForCharm(WeaponSave* save) {
    // Dropped first, so the former record can no longer change this weapon's charm. A null record
    // stops here and leaves the charm already shown in place.
    charmChanged_.Reset();
    saveForCharm_ = save;
    if (!save) return;
    charmChanged_ = save->OnCharmChanged.Subscribe(
        [this](const GeneralGameplay::ScriptableCharm* charm) { CharmSaveChanged(charm); });
    // Initialize may have subscribed already; a copy that only shows a charm has not.
    if (!recordSold_.Active())
        if (auto* inventory = Managers::WeaponInventoryManager::Instance())
            recordSold_ = inventory->OnWeaponSold.Subscribe([this](WeaponSave& sold) { ForgetSave(&sold); });
    GeneralGameplay::ScriptableCharm* charm = nullptr;
    auto* inventory = Managers::WeaponInventoryManager::Instance();
    // The event reports only later changes, so a charm the record already carries is applied here
    // by hand.
    if (CanHaveCharm && save->HasCharm() && inventory && inventory->TryGetCharmFromID(save->CharmID(), charm))
        CharmSaveChanged(charm);
}

// Old models and effects are removed before the null test, so passing null takes the charm off.
void WeaponController::CharmSaveChanged(const GeneralGameplay::ScriptableCharm* charm) {
    using Kind = GeneralGameplay::ScriptableCharm::BulletCharm;
    currentCharm_ = charm;
    for (auto& ref : miscCharmObjects_)
        if (bw::GameObject* o = ref.Get()) bw::Object::Destroy(o);
    miscCharmObjects_.clear();
    if (bw::GameObject* o = currentCharmObject_.Get()) bw::Object::Destroy(o);
    currentCharmObject_ = nullptr;
    if (!charm) return;
    bw::Transform* mount = charmPosition.Get() ? charmPosition.Get() : transform();
    if (bw::Template* model = charm->CharmPrefab.Get()) {
        bw::GameObject* copy = model->Instantiate(mount);
        copy->transform()->SetLocalPosition(bw::Vector3());
        copy->transform()->SetLocalRotation(bw::Quaternion::Identity());
        copy->transform()->SetLocalScale(bw::Vector3(1, 1, 1));
        currentCharmObject_ = copy;
    }
    // Fire and Bleed also put an effect on the weapon's renderers; for other kinds the model is
    // all there is to show.
    const char* key = charm->CharmType == Kind::Fire    ? "WeaponBurn"
                      : charm->CharmType == Kind::Bleed ? "WeaponBleed"
                                                        : nullptr;
    bw::Template* effect = key ? charm->GetObjectFromKey(key) : nullptr;
    if (!effect) return;
    for (auto& entry : allEvolutionMaterialIndices) {
        bw::MeshRenderer* renderer = entry.Renderer.Get();
        if (!renderer) continue;
        bw::GameObject* copy = effect->Instantiate(renderer->transform());
        copy->transform()->SetLocalPosition(bw::Vector3());
        // Undoes the renderer's own scale: at a world scale of 2 the copy gets 0.5 and keeps its
        // normal size. Only x is read, so this expects a uniform scale; 0 falls back to 1.
        const float sx = renderer->transform()->LossyScale().x;
        const float s = sx != 0 ? 1.0f / sx : 1.0f;
        copy->transform()->SetLocalScale(bw::Vector3(s, s, s));
        miscCharmObjects_.push_back(copy);
    }
}

void WeaponController::SetEvolutionOn(int evolution) {
    // Nothing is reset for 0: materials from an earlier evolution stay.
    if (evolution == 0) return;
    EvolutionNumber = evolution;
    auto* refs = Managers::GameObjectReferenceManager::Instance();
    if (!refs) return;
    // Evolution 1 is silver, anything else that gets here is gold.
    const bw::Material& material = evolution == 1 ? refs->SilverGunMaterial : refs->GoldGunMaterial;
    // A renderer draws one material: slot 0 is the only one there is.
    for (auto& entry : allEvolutionMaterialIndices) {
        bw::MeshRenderer* renderer = entry.Renderer.Get();
        if (!renderer) continue;
        for (int index : entry.Indices)
            if (index == 0) renderer->material = material;
    }
}

// Rebuilds the list from scratch and drops hand-set entries. Index 0 is the one slot
// SetEvolutionOn acts on.
void WeaponController::AddAllRenderers() {
    allEvolutionMaterialIndices.clear();
    for (bw::MeshRenderer* renderer : gameObject()->GetComponentsInChildren<bw::MeshRenderer>(true))
        allEvolutionMaterialIndices.push_back({renderer, {0}});
}

bool WeaponController::TrySetEquippedStatus(bool status) {
    // Only switching on can be refused; putting a weapon away succeeds even during a reload.
    if (status && (IsReloading() || active_)) return false;
    // Comes before SetActive, so handlers of OnActiveStatusChanged find the object already in its
    // new state.
    gameObject()->SetActive(status);
    SetActive(status);
    if (status) SetPlayerAimDetail();
    return true;
}

void WeaponController::SetPlayerAimDetail() {
    auto* player = PlayerController::Instance();
    auto* animation = player ? player->PlayerAnimationController() : nullptr;
    GeneralGameplay::ScriptableWeapon* definition = thisWeapon.Get();
    if (!animation || !definition) return;
    animation->SetAimDetail(GetAimDetailForWeaponPosition(definition->Position));
}

int WeaponController::GetAimDetailForWeaponPosition(
    GeneralGameplay::ScriptableWeapon::WeaponPosition position) {
    using P = GeneralGameplay::ScriptableWeapon::WeaponPosition;
    switch (position) {
        case P::Pistol:
            return 0;
        case P::Shotgun:
            return 1;
        case P::Thrown:
            return 2;
        case P::GrenadeLauncher:
            return 1;
        case P::Sniper:
            return 3;
        case P::RocketLauncher:
            return 4;
        case P::Melee:
            return 5;
    }
    return 0;
}

// Values outside 0 to the total are clamped, so callers may subtract or add without checking. The
// event is raised even if the number stays the same.
void WeaponController::SetCurrentAmmo(int value) {
    currentAmmo_ = std::clamp(value, 0, totalAmmo_);
    OnCurrentAmmoChanged.Raise(currentAmmo_);
}

// Does not touch the current ammo; after lowering the total, a SetCurrentAmmo call is what brings
// it back within range.
void WeaponController::SetTotalAmmo(int value) {
    totalAmmo_ = std::max(value, 1);
    OnTotalAmmoChanged.Raise(totalAmmo_);
}

void WeaponController::SetActive(bool value) {
    active_ = value;
    OnActiveStatusChanged.Raise(*this, value);
}

void WeaponController::SetReloadDetail(std::shared_ptr<ReloadDetail> detail) {
    reloadDetail_ = std::move(detail);
    // A copy: a handler may start or end another reload while this one is raised.
    std::shared_ptr<ReloadDetail> raised = reloadDetail_;
    OnReloadDetailChanged.Raise(raised);
}

// A BurstCount of 3 fires once here and leaves 2 shots for FixedUpdate, aimed at the same point. A
// new call before they are out replaces them instead of adding to them.
void WeaponController::ShootThis(bw::Vector3 target) {
    extraShots_ = BurstCount - 1;
    delayExtraShot_ = kExtraShotDelay;
    extraShotPosition_ = target;
    if (GeneralGameplay::LaserBeamController* laser = laserBeamController.Get()) {
        const bw::Vector3 toTarget = target - laser->transform()->Position();
        if (toTarget.Magnitude() > 1e-5f)
            laser->transform()->SetRotation(bw::Quaternion::LookRotation(toTarget.Normalized()));
    }
    FireOneShot(target);
}

// A channelled weapon fires no projectile here: each call only keeps its stream alive a little
// longer and burns ammo by time. The others fire and lose one round per call.
void WeaponController::FireOneShot(bw::Vector3 target) {
    if (!IsChanneled) DoFireWeapon(target, this);
    if (IsUnlimitedAmmo()) return;
    stepwiseReloadTimer_ = kRefillWaitAfterShot;
    if (!IsChanneled) {
        if (auto* camera = Managers::CameraControl::Instance()) camera->PlayShot();
        SetCurrentAmmo(currentAmmo_ - 1);
    } else {
        // Exactly 0 means the stream is off, so damager and particles are started once and not on
        // each call.
        if (channelStop_ == 0) {
            if (auto* damager = channeledDamager.Get()) damager->gameObject()->SetActive(true);
            SetEmissionStatus(true);
        }
        // Renewed on each call while Update counts it down, so the stream ends by itself soon
        // after the calls stop.
        channelStop_ = laserBeamController.Get() ? kStreamStopLaser : kStreamStop;
        ammoBurndown_ += bw::Time::DeltaTime();
        if (ammoBurndown_ >= kStreamAmmoStep) {
            // Subtracted, not zeroed, so the remainder counts towards the next round and the burn
            // rate doesn't depend on frame length.
            ammoBurndown_ -= kStreamAmmoStep;
            SetCurrentAmmo(currentAmmo_ - 1);
        }
    }
    if (currentAmmo_ <= 0) TryReloadWeapon();
}

void WeaponController::FixedUpdate() {
    if (GeneralGameplay::LaserBeamController* laser = laserBeamController.Get()) laser->OnFixedUpdate();
    // A hidden weapon keeps the rest of its burst and goes on with it when it is shown again,
    // unless a new ShootThis replaces it.
    if (extraShots_ <= 0 || delayExtraShot_ <= 0 || !gameObject()->ActiveInHierarchy()) return;
    delayExtraShot_ -= bw::Time::DeltaTime();
    if (delayExtraShot_ > 0) return;
    --extraShots_;
    delayExtraShot_ = kExtraShotDelay;
    FireOneShot(extraShotPosition_);
}

void WeaponController::Update() {
    if (channelStop_ <= 0) return;
    channelStop_ -= bw::Time::DeltaTime();
    if (channelStop_ <= 0) StopStream();
}

void WeaponController::LateUpdate() {
    // The stream's particles run on the weapon's own clock so a hidden weapon resumes where it stopped.
    if (bw::ParticleSystem* ps = channeledSystem.Get()) ps->Simulate(bw::Time::DeltaTime(), true, false);
}

void WeaponController::OnDisable() {
    // The countdown in Update doesn't go on for a disabled weapon, so an open stream is closed
    // here.
    if (channelStop_ > 0) StopStream();
}

void WeaponController::StopStream() {
    if (auto* damager = channeledDamager.Get()) damager->gameObject()->SetActive(false);
    SetEmissionStatus(false);
    // Update can leave this below zero, and FireOneShot starts a stream only at exactly 0; without
    // the reset the weapon would not light up again.
    channelStop_ = 0;
}

void WeaponController::SetEmissionStatus(bool status) {
    // Filled by OnFirstFrame; before that the list is empty and only the laser part below has an
    // effect.
    for (auto& ref : allParticles_) {
        bw::ParticleSystem* ps = ref.Get();
        if (!ps) continue;
        if (status)
            ps->Play(false);
        else
            ps->Stop(false);
    }
    GeneralGameplay::LaserBeamController* laser = laserBeamController.Get();
    if (!laser) return;
    laserStatus_ = status;
    // The beam follows the stream a moment later, and only if the stream still wants it then.
    if (status)
        StartCoroutine(TurnLaserOnLater());
    else
        laser->SetActive(false);
}

bw::Task<> WeaponController::TurnLaserOnLater() {
    co_await bw::Seconds(kLaserOnDelay);
    // The stream may have stopped during the wait; SetEmissionStatus(false) clears this flag.
    if (!laserStatus_) co_return;
    if (GeneralGameplay::LaserBeamController* laser = laserBeamController.Get()) laser->SetActive(true);
}

void WeaponController::TryReloadWeapon() {
    // Keeps a running reload from being replaced when firing or a caller asks again.
    if (IsReloading()) return;
    auto* manager = Managers::ReloadManager::Instance();
    if (!manager) {
        bw::Log::ErrorOnce("ReloadManager missing",
                           "WeaponController '" + gameObject()->Name() +
                               "': no ReloadManager in the scene; the weapon cannot reload");
        return;
    }
    // Armor is read once at the start, so changing it during a reload does not alter that reload's
    // length.
    const float duration = ArmorStatOf(GeneralGameplay::ArmorStat::Stat::ReloadTime, ReloadTimer());
    std::shared_ptr<ReloadDetail> detail = manager->AddReloadDetail(this, duration);
    reloadCompleted_ = detail->OnReloadCompleted.Subscribe([this](ReloadDetail&) { ReloadCompleted(); });
    SetReloadDetail(std::move(detail));
}

void WeaponController::ReloadCompleted() {
    // Refilled before the detail is cleared, so handlers of OnReloadDetailChanged already see a
    // full magazine.
    SetCurrentAmmo(totalAmmo_);
    reloadCompleted_.Reset();
    SetReloadDetail(nullptr);
}

// Each shot sets the timer to the wait after firing; when it runs out one round comes back, then
// one more per step. A reload time of 2 and 10 rounds make steps of 0.2 s. With a full magazine
// the timer is not set again, and the refill rests until the next shot.
void WeaponController::UpdateBackgroundReload() {
    if (IsReloading() || stepwiseReloadTimer_ <= 0) return;
    stepwiseReloadTimer_ -= bw::Time::DeltaTime();
    if (stepwiseReloadTimer_ > 0) return;
    if (currentAmmo_ < totalAmmo_) {
        SetCurrentAmmo(currentAmmo_ + 1);
        stepwiseReloadTimer_ = stepwiseReloadTimerMax_;
    }
}

void WeaponController::Start() {
    OnFirstFrame();
}

void WeaponController::OnFirstFrame() {
    // Adds to the field itself, so a second run on the same copy would raise the chance again.
    if (bw::Prefs::GetInt(kNukeBarrelKey, 0) == 1) CritChance01 += 0.05f;
    allParticles_.clear();
    if (bw::ParticleSystem* stream = channeledSystem.Get())
        for (bw::ParticleSystem* ps : stream->gameObject()->GetComponentsInChildren<bw::ParticleSystem>(true))
            allParticles_.push_back(ps);
    if (auto* damager = channeledDamager.Get()) damager->gameObject()->SetActive(false);
    // A copy never initialised has no magazine and so no refill step.
    stepwiseReloadTimerMax_ = totalAmmo_ >= 1 ? ReloadTimer() / static_cast<float>(totalAmmo_) : 0.0f;
    SetEmissionStatus(false);
}

bool WeaponController::RollCritical() const {
    return bw::Random::Value() <= CritChance01;
}

// With critical power 1 a critical hit does double damage: 100 becomes 200. If the armor's extra
// power comes up it is 300; its chance is 25% at level 1, 50% at level 2 and certain from 3 on.
// That draw happens inside, so two calls for the same shot can differ.
float WeaponController::CriticalDamage(bool critical) const {
    if (!critical) return damagePerShot;
    float critPower = ArmorStatOf(GeneralGameplay::ArmorStat::Stat::CritPower, 1.0f);
    const int level = PremiumStatLevel(GeneralGameplay::PremiumArmorStat::Stat::SuperCriticalPower);
    const float chance = level == 1 ? 0.25f : level == 2 ? 0.5f : level >= 3 ? 1.0f : 0.0f;
    if (chance > 0 && (chance >= 1.0f || bw::Random::Value() < chance)) critPower += 1.0f;
    return damagePerShot * (critPower + 1.0f);
}

void WeaponController::OnHitHealthController(HealthController& health) {
    using Kind = GeneralGameplay::ScriptableCharm::BulletCharm;
    if (!currentCharm_) return;
    const char* key = nullptr;
    switch (currentCharm_->CharmType) {
        case Kind::Bleed:
            key = "Bleed";
            break;
        case Kind::Fire:
            key = "Burn";
            break;
        case Kind::Frost:
            key = "FrostTrail";
            break;
        default:
            return;
    }
    bw::Template* effect = currentCharm_->GetObjectFromKey(key);
    // The lasting damage is based on half a shot. It is added even when the charm has no effect
    // object for the key.
    health.AddDOT(damagePerShot * 0.5f, this, effect ? ProjectilePrototypes::Get(*effect) : nullptr);
}

void WeaponController::IncrementKillCount() {
    if (save_) save_->AddKill();
}

void WeaponController::OnKilledHealthController(HealthController& health) {
    DoCharmOnKill(health);
}

void WeaponController::SpawnCharmExplosion(const char* key, float damage, bw::Vector3 position) {
    bw::Template* effect = currentCharm_ ? currentCharm_->GetObjectFromKey(key) : nullptr;
    if (!effect) return;
    bw::GameObject* copy = effect->Instantiate();
    // An effect without an ExplosionController still appears at the spot, but gets no damage from
    // here.
    if (auto* explosion = copy->GetComponent<ExplosionController>())
        explosion->Initialize(damage, true, this);
    copy->transform()->SetPosition(position);
}

namespace {
// The feared body runs 3 m away from the shooter over 1 s, then bursts.
bw::Task<> FearRun(bw::Ref<bw::GameObject> body, bw::Vector3 from, bw::Vector3 to,
                   std::function<void(bw::Vector3)> burst) {
    float t = 0;
    while (t < 1.0f) {
        co_await bw::NextFrame();
        // Fetched anew after each frame, because the body can be destroyed during the wait; then
        // there is no burst.
        bw::GameObject* o = body.Get();
        if (!o) co_return;
        // Clamped to 1, so the last step ends exactly at `to` even after a long frame.
        t = std::min(t + bw::Time::DeltaTime(), 1.0f);
        o->transform()->SetPosition(from + (to - from) * t);
    }
    if (bw::GameObject* o = body.Get()) {
        burst(o->transform()->Position());
        bw::Object::Destroy(o);
    }
}
}  // namespace

void WeaponController::DoCharmOnKill(HealthController& health) {
    using Kind = GeneralGameplay::ScriptableCharm::BulletCharm;
    if (!currentCharm_) return;
    const bw::Vector3 at = health.transform()->Position();
    switch (currentCharm_->CharmType) {
        case Kind::Nuke:
            // One kill in four bursts with the full shot damage, while Frost below bursts on each
            // kill with a quarter of it.
            if (bw::Random::Value() < 0.25f) SpawnCharmExplosion("Nuke Explode", damagePerShot, at);
            break;
        case Kind::Frost:
            SpawnCharmExplosion("FrostExplode", damagePerShot * 0.25f, at);
            break;
        case Kind::Fear: {
            if (bw::Random::Value() >= 0.5f) break;
            auto* animator = health.gameObject()->GetComponentInChildren<bw::Animator>();
            if (!animator) break;
            animator->SetBool("Chasing", true);
            animator->SetFloat("MovementSpeed", 5000.0f);
            bw::Transform* body = animator->transform();
            // Taken off the enemy, so it can be moved alone and does not vanish with the enemy's
            // object.
            body->SetParent(nullptr, true);
            // The enemy's own death must leave the running body to this effect.
            if (auto* enemy = dynamic_cast<Zombies::EnemyHealthController*>(&health))
                enemy->SetForceNoDestroy(true);
            bw::Vector3 away = body->Position() - transform()->Position();
            away.y = 0;
            // With the shooter straight above or below there is no horizontal direction, so the
            // body runs the way it faces.
            away = away.Magnitude() > 0 ? away.Normalized() : body->Forward();
            body->SetRotation(bw::Quaternion::LookRotation(away));
            const bw::Vector3 from = body->Position();
            // The burst comes about a second later, when the weapon may be gone or changed. The
            // weak reference allows for the first, the copied damage for the second.
            bw::Ref<WeaponController> self = this;
            const float damage = damagePerShot;
            const GeneralGameplay::ScriptableCharm* charm = currentCharm_;
            bw::Coroutines::StartGlobal(FearRun(
                animator->gameObject(), from, from + away * 3.0f, [self, damage, charm](bw::Vector3 p) {
                    bw::Template* fx = charm ? charm->GetObjectFromKey("Fear Explode") : nullptr;
                    if (!fx) return;
                    bw::GameObject* copy = fx->Instantiate();
                    if (auto* e = copy->GetComponent<ExplosionController>())
                        e->Initialize(damage, true, self.Get());
                    copy->transform()->SetPosition(p);
                }));
            break;
        }
        default:
            break;
    }
}

// The handlers capture `this`, so none of them may remain subscribed once the weapon is gone.
void WeaponController::OnDestroy() {
    reloadCompleted_.Reset();
    charmChanged_.Reset();
    recordSold_.Reset();
}

}  // namespace Brackwater::Player
