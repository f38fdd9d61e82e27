#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/OwnerSet.h"
#include "game/combat/weapons/WeaponController.h"

class HealthBarController;

// The one entry for damage of everything that can be hurt. The kinds decide what a hit, a death and a
// fall out of the level look like through the three hooks.
class HealthController : public bw::Component {
public:
    enum class DamageType { Base = 0, Critical = 1, DOT = 2 };

    static constexpr float kOutsideLevelHeight = -15.0f;
    static constexpr float kDotInterval = 0.25f;

    bw::Event<float> OnHealthChanged;
    bw::Event<float> OnMaxHealthChanged;
    bw::Event<float> OnShieldingChanged;
    bw::Event<HealthController&> OnKilled;

    Brackwater::Player::WeaponController* LastDamagerWeapon() const { return lastDamagerWeapon_.Get(); }
    void SetLastDamagerWeapon(Brackwater::Player::WeaponController* weapon) { lastDamagerWeapon_ = weapon; }
    bool ShowDamageOnImmune() const { return showDamageOnImmune_; }
    void SetShowDamageOnImmune(bool show) { showDamageOnImmune_ = show; }

    bool IsImmune() const { return invincibilityBlockers_.Any(); }
    float Health() const { return health_; }
    void SetHealth(float value);
    float MaxHealth() const { return maxHealth_; }
    void SetMaxHealthValue(float value);
    float Shielding() const { return shielding_; }
    void SetShielding(float value);
    float CurrentDOT() const { return currentDOT_; }

    // Damage travels negated; a positive value is taken as its negative. Negative infinity kills.
    void HurtThis(float negativeDamageValue, bw::Vector3 pointHit, bw::Vector3 velocityVector,
                  DamageType damageType, bool spawnBlood);
    void HealThis(float positiveHealing);
    // Maximum, then health refilled to it, then the shield when shielded by default.
    void SetMaxHealth(float value);

    void AddInvincibilityBlocker(const bw::Object* owner, bool doDeactivateHealthBar);
    void RemoveInvincibilityBlocker(const bw::Object* owner);
    // A blocker for a coroutine's waits: it leaves when the token dies, however the coroutine ends.
    [[nodiscard]] bw::OwnerSet::Token HoldInvincibility(bool doDeactivateHealthBar);

    void AddDOT(float damagePerTick, Brackwater::Player::WeaponController* weapon,
                bw::GameObject* effectTemplate = nullptr);
    void RemoveDOTs();
    std::size_t AttachedDotEffectCount() const { return allDotObjects_.size(); }

    // The bar bound to this health: initialised on the health's first frame, hidden while immune when a
    // blocker asks, sent out by DeactivateThis.
    void SetHealthBar(HealthBarController* healthBar);
    HealthBarController* HealthBar() const;
    void DeactivateThis();

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

protected:
    // The applied damage (0 or negative) of a hit that went through.
    virtual void DoHurtThis(float negativeDamageValue, DamageType damageType, bw::Vector3 positionHit,
                            bw::Vector3 velocityVector, bool spawnBlood) = 0;
    virtual void KillThis(bw::Vector3 pointHit, bw::Vector3 velocityVector) = 0;
    virtual void OnOutsideLevel() = 0;

    bool isShieldedByDefault = false;
    float dodgeChance = 0;
    bw::Ref<HealthBarController> healthBarController;

private:
    void RunDeath(bw::Vector3 pointHit, bw::Vector3 velocityVector);
    void TickDOT();
    void OnImmuneChanged(bool immune);

    bw::Ref<Brackwater::Player::WeaponController> lastDamagerWeapon_;

    bw::OwnerSet invincibilityBlockers_;
    bw::Subscription immuneChanged_ =
        invincibilityBlockers_.OnStateChanged.Subscribe([this](bool immune) { OnImmuneChanged(immune); });
    bool showDamageOnImmune_ = false;
    std::vector<bw::Ref<bw::GameObject>> allDotObjectReferences_;
    std::vector<bw::Ref<bw::GameObject>> allDotObjects_;
    bw::Ref<Brackwater::Player::WeaponController> lastDotWeapon_;
    float currentDOT_ = 0;
    float health_ = 0;
    float shielding_ = 0;
    float maxHealth_ = 0;
    float dotTimer_ = 0;
    // Set when the kill sequence starts; a hurt re-entering from a subscriber must not run it again.
    bool deathHandled_ = false;
};
