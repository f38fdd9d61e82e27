#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"
#include "game/combat/ReloadManager.h"
#include "game/items/ScriptableCharm.h"
#include "game/items/ScriptableWeapon.h"
#include "game/items/WeaponInventoryManager.h"

class HealthController;

namespace bw {
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace bw

namespace Brackwater::GeneralGameplay {
class ChanneledDamager;
class LaserBeamController;
}  // namespace Brackwater::GeneralGameplay

namespace Brackwater::Player {

// Base of every weapon on the player's belt: the designer stats, the stat formulas the whole game uses
// (asked of a definition's template with a saved weapon's levels, never changing the component they run
// on), and the behaviour of a live copy: magazine, reloads and background refill, bursts, channelled
// streams, charm looks and effects, evolution look, equipping and the kill count.
class WeaponController : public bw::Component {
public:
    using ReloadDetail = Managers::ReloadManager::ReloadDetail;
    using WeaponSave = Managers::WeaponInventoryManager::WeaponSave;

    // A renderer of the model and the material slots that the evolution recolours.
    struct RendererIndex {
        bw::Ref<bw::MeshRenderer> Renderer;
        std::vector<int> Indices;
        void Reflect(bw::FieldVisitor& v);
    };

    static constexpr float kExtraShotDelay = 0.05f;
    static constexpr float kRefillWaitAfterShot = 5.0f;
    static constexpr float kStreamAmmoStep = 0.05f;
    static constexpr float kStreamStopLaser = 0.05f;
    static constexpr float kStreamStop = 0.25f;
    static constexpr const char* kNukeBarrelKey = "NukeBarrel";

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
    float DamageRange = 10;
    bool CanFireOverWalls = false;
    bool CanHaveCharm = true;
    int WeaponType = static_cast<int>(GeneralGameplay::ScriptableCharm::CharmWeaponType::Gun);
    std::vector<RendererIndex> allEvolutionMaterialIndices;
    bw::Ref<bw::Transform> charmPosition;
    bw::Ref<bw::ParticleSystem> channeledSystem;
    bw::Ref<GeneralGameplay::ChanneledDamager> channeledDamager;
    bw::Ref<GeneralGameplay::LaserBeamController> laserBeamController;
    bool isDOT = true;
    static constexpr float kLaserOnDelay = 0.15f;

    // Per copy, fixed by Initialize.
    float damagePerShot = 0;
    float CalculatedWeaponPower = 0;
    int NumMerge = 0;
    int EvolutionNumber = 0;

    bw::Event<int> OnCurrentAmmoChanged;
    bw::Event<int> OnTotalAmmoChanged;
    bw::Event<WeaponController&, bool> OnActiveStatusChanged;
    // The new reload; null when it ends.
    bw::Event<const std::shared_ptr<ReloadDetail>&> OnReloadDetailChanged;

    void Reflect(bw::FieldVisitor& v) override;

    GeneralGameplay::ScriptableWeapon* ThisWeapon() { return thisWeapon.Get(); }

    virtual bool IsUnlimitedAmmo() const = 0;
    virtual bw::Template* ProjectilePrefab() = 0;
    // Full reload time; each kind stores its own.
    virtual float ReloadTimer() const = 0;
    virtual void SetReloadTimer(float value) = 0;
    // Projectile speed the fire loop leads with.
    virtual float BulletSpeed() const = 0;
    virtual void SetBulletSpeed(float value) = 0;
    // One shot of the kind at a world point; `weapon` is credited with the hits.
    virtual void DoFireWeapon(bw::Vector3 targetPosition, WeaponController* weapon) = 0;

    // Called once by the belt right after spawning, with the record's levels.
    virtual void Initialize(int weaponLevel, int upgradeLevel, WeaponSave* save);
    // Follows a record's charm (the inventory's display copies use it without Initialize).
    void AttachToSaveForCharm(WeaponSave* save);
    // Applies a charm; null takes it off.
    virtual void CharmSaveChanged(const GeneralGameplay::ScriptableCharm* charm);
    void SetEvolutionOn(int evolution);
    bool TrySetEquippedStatus(bool status);
    // One trigger pull at a world point.
    void ShootThis(bw::Vector3 target);
    // Refills the magazine shot by shot while it waits; the belt calls it late in every frame.
    virtual void UpdateBackgroundReload();
    void TryReloadWeapon();

    void OnHitHealthController(HealthController& health);
    void OnKilledHealthController(HealthController& health);
    void IncrementKillCount();

    static int GetAimDetailForWeaponPosition(GeneralGameplay::ScriptableWeapon::WeaponPosition position);
    void AddAllRenderers();

    int CurrentAmmo() const { return currentAmmo_; }
    void SetCurrentAmmo(int value);
    int TotalAmmo() const { return totalAmmo_; }
    void SetTotalAmmo(int value);
    bool Active() const { return active_; }
    void SetActive(bool value);
    const std::shared_ptr<ReloadDetail>& GetReloadDetail() const { return reloadDetail_; }
    void SetReloadDetail(std::shared_ptr<ReloadDetail> detail);
    bool IsReloading() const { return reloadDetail_ != nullptr; }
    WeaponSave* Save() const { return save_; }
    // The record is gone (sold, merged, or a replaced bonus weapon): this copy stops touching it.
    void ForgetSave(const WeaponSave* record);
    const GeneralGameplay::ScriptableCharm* CurrentCharm() const { return currentCharm_; }
    bw::GameObject* CurrentCharmObject() const { return currentCharmObject_.Get(); }
    int MiscCharmObjectCount() const { return static_cast<int>(miscCharmObjects_.size()); }
    bool IsStreaming() const { return channelStop_ > 0; }
    float StepwiseReloadTimerMax() const { return stepwiseReloadTimerMax_; }

    // The critical-hit rule: one roll per trigger pull or swing.
    bool RollCritical() const;
    // Damage of one projectile or hit: on a critical one, critPower plus its own SuperCriticalPower roll.
    float CriticalDamage(bool critical) const;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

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
    // The stats evaluated for the record and set on this copy; the kinds add their own factors.
    virtual void ComputeDamage();
    virtual void OnFirstFrame();
    void StopStream();
    void SetEmissionStatus(bool status);

    WeaponSave* save_ = nullptr;
    int weaponLevel_ = 0, upgradeLevel_ = 0;
    float stepwiseReloadTimer_ = 0;
    float stepwiseReloadTimerMax_ = 0;

private:
    void ReloadCompleted();
    void SetPlayerAimDetail();
    void FireOneShot(bw::Vector3 target);
    void DoCharmOnKill(HealthController& health);
    void SpawnCharmExplosion(const char* key, float damage, bw::Vector3 position);
    bw::Task<> TurnLaserOnLater();

    int currentAmmo_ = 0;
    int totalAmmo_ = 0;
    bool active_ = false;
    std::shared_ptr<ReloadDetail> reloadDetail_;
    bw::Subscription reloadCompleted_;
    WeaponSave* saveForCharm_ = nullptr;
    bw::Subscription charmChanged_;
    bw::Subscription recordSold_;
    float ammoBurndown_ = 0;
    float channelStop_ = 0;
    bool laserStatus_ = false;
    int extraShots_ = 0;
    float delayExtraShot_ = 0;
    bw::Vector3 extraShotPosition_;
    std::vector<bw::Ref<bw::ParticleSystem>> allParticles_;
    const GeneralGameplay::ScriptableCharm* currentCharm_ = nullptr;
    bw::Ref<bw::GameObject> currentCharmObject_;
    std::vector<bw::Ref<bw::GameObject>> miscCharmObjects_;
};

}  // namespace Brackwater::Player
