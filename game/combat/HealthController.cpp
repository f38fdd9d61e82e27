/*
 * Turns hits, heals and damage over time into changes of one health value, and runs the death when
 * a hurt brings it to zero. HurtThis is the central path: it takes off immunity, dodge and shield,
 * stores the health, tells the listeners, calls DoHurtThis and ends in RunDeath or the weapon's
 * hit effect. Ticks from Update go through it too, so dodge and shield apply to them as well.
 * Health and maximum start at 0 and a hurt at 0 returns at once, so both must be set before damage
 * counts.
 */
#include "game/combat/HealthController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/world/zombies/HealthBarController.h"

void HealthController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "isShieldedByDefault", isShieldedByDefault);
    bw::Field(v, "ShowDamageOnImmune", showDamageOnImmune_);
    bw::Field(v, "healthBarController", healthBarController);
}

void HealthController::SetHealthBar(HealthBarController* healthBar) {
    healthBarController = healthBar;
}

HealthBarController* HealthController::HealthBar() const {
    return healthBarController.Get();
}

void HealthController::DeactivateThis() {
    if (auto* bar = healthBarController.Get()) bar->Deactivate();
}

void HealthController::Start() {
    if (auto* bar = healthBarController.Get()) bar->Initialize(*this);
}

void HealthController::SetHealth(float value) {
    // NaN would pass through the clamp unchanged and make the later health_ <= 0 tests false, so
    // the owner could no longer die.
    if (std::isnan(value)) {
        bw::Log::Error("HealthController: health of " + gameObject()->Name() + " set to NaN; ignored");
        return;
    }
    // The value is cut to the current maximum, so the maximum has to be set first; a negative one
    // counts as 0.
    health_ = std::clamp(value, 0.0f, std::max(maxHealth_, 0.0f));
    // Health above 0 arms the death again, so a revived owner can die once more. Setting 0 here
    // runs no death; only a hurt does.
    if (health_ > 0) deathHandled_ = false;
    OnHealthChanged.Raise(health_);
}

void HealthController::SetMaxHealthValue(float value) {
    if (std::isnan(value)) {
        bw::Log::Error("HealthController: maximum health of " + gameObject()->Name() +
                       " set to NaN; ignored");
        return;
    }
    maxHealth_ = value;
    OnMaxHealthChanged.Raise(maxHealth_);
}

void HealthController::SetShielding(float value) {
    if (std::isnan(value)) {
        bw::Log::Error("HealthController: shielding of " + gameObject()->Name() + " set to NaN; ignored");
        return;
    }
    shielding_ = std::max(value, 0.0f);
    OnShieldingChanged.Raise(shielding_);
}

void HealthController::HurtThis(float negativeDamageValue, bw::Vector3 pointHit, bw::Vector3 velocityVector,
                                DamageType damageType, bool spawnBlood) {
    if (health_ <= 0) return;
    // An immune owner that shows damage goes on with a damage of 0, so DoHurtThis and the weapon's
    // hit effect still run.
    if (IsImmune() && !showDamageOnImmune_) return;
    if (std::isnan(negativeDamageValue)) {
        bw::Log::Error("HealthController: NaN damage to " + gameObject()->Name() + "; hit ignored");
        return;
    }
    float d = negativeDamageValue <= 0 ? negativeDamageValue : -negativeDamageValue;
    float r = bw::Random::Value();
    float a = 0;
    if (!IsImmune()) {
        a = r < dodgeChance ? 0.0f : d;
        if (shielding_ > 0) {
            // The shield takes hits at half rate; what it cannot hold goes back to damage points.
            float s = shielding_ + a * 0.5f;
            // With a shield of 10, a hit of -12 gives s = 4 and costs no health. A hit of -30
            // gives s = -5: the shield ends at 0 and 2 * -5 = -10 goes on to health.
            shielding_ = std::max(s, 0.0f);
            a = s < 0 ? 2.0f * s : 0.0f;
            OnShieldingChanged.Raise(shielding_);
        }
    }
    health_ = std::clamp(health_ + a, 0.0f, std::max(maxHealth_, 0.0f));
    OnHealthChanged.Raise(health_);
    DoHurtThis(a, damageType, pointHit, velocityVector, spawnBlood);
    if (health_ <= 0) {
        RunDeath(pointHit, velocityVector);
    } else if (damageType != DamageType::DOT) {
        // The tick itself must not add the charm's damage over time again, or it would never decay.
        if (auto* weapon = lastDamagerWeapon_.Get()) weapon->OnHitHealthController(*this);
    }
}

void HealthController::RunDeath(bw::Vector3 pointHit, bw::Vector3 velocityVector) {
    // A subscriber may have hurt this health again from inside the outer hurt; it dies once.
    if (deathHandled_) return;
    deathHandled_ = true;
    RemoveDOTs();
    // Before the kind's death: a charm's kill effect may ask the kind to leave the body alone.
    if (auto* weapon = lastDamagerWeapon_.Get()) {
        weapon->IncrementKillCount();
        // The reference is read again in case counting the kill removed the weapon.
        if (auto* still = lastDamagerWeapon_.Get()) still->OnKilledHealthController(*this);
    }
    KillThis(pointHit, velocityVector);
    OnKilled.Raise(*this);
}

void HealthController::HealThis(float positiveHealing) {
    if (std::isnan(positiveHealing) || positiveHealing < 0) {
        bw::Log::Error("HealthController: heal of " + std::to_string(positiveHealing) + " on " +
                       gameObject()->Name() + " is not a positive amount; ignored");
        return;
    }
    SetHealth(health_ + positiveHealing);
}

void HealthController::SetMaxHealth(float value) {
    if (std::isnan(value)) {
        bw::Log::Error("HealthController: maximum health of " + gameObject()->Name() +
                       " set to NaN; ignored");
        return;
    }
    SetMaxHealthValue(value);
    // Must follow the new maximum: going from 100 to 250 the other way round would cut the health
    // to 100.
    SetHealth(value);
    if (isShieldedByDefault) SetShielding(value);
}

void HealthController::AddInvincibilityBlocker(const bw::Object* owner, bool doDeactivateHealthBar) {
    if (!owner) return;
    // Tested before the new blocker is added, so only the first one decides whether the bar hides;
    // a later blocker that asks for it changes nothing.
    if (invincibilityBlockers_.Empty() && doDeactivateHealthBar)
        if (auto* bar = healthBarController.Get()) bar->gameObject()->SetActive(false);
    invincibilityBlockers_.Add(owner);
}

bw::OwnerSet::Token HealthController::HoldInvincibility(bool doDeactivateHealthBar) {
    if (invincibilityBlockers_.Empty() && doDeactivateHealthBar)
        if (auto* bar = healthBarController.Get()) bar->gameObject()->SetActive(false);
    return invincibilityBlockers_.Hold();
}

void HealthController::RemoveInvincibilityBlocker(const bw::Object* owner) {
    if (!invincibilityBlockers_.Remove(owner)) OnImmuneChanged(invincibilityBlockers_.Any());
}

// The bar comes back with the last blocker, however that one left.
void HealthController::OnImmuneChanged(bool immune) {
    if (immune || IsDestroyRequested()) return;
    if (auto* bar = healthBarController.Get()) bar->gameObject()->SetActive(true);
}

void HealthController::AddDOT(float damagePerTick, Brackwater::Player::WeaponController* weapon,
                              bw::GameObject* effectTemplate) {
    if (!std::isfinite(damagePerTick)) {
        bw::Log::Error("HealthController: damage over time of " + std::to_string(damagePerTick) + " on " +
                       gameObject()->Name() + " is not a finite number; ignored");
        return;
    }
    lastDotWeapon_ = weapon;
    // Damage stacks: 8 added to a running 4 makes the next tick 12. This comes before the template
    // check, so a repeated effect still adds its damage without a second copy.
    currentDOT_ += damagePerTick;
    if (!effectTemplate) return;
    for (auto& ref : allDotObjectReferences_)
        if (ref.Get() == effectTemplate) return;
    allDotObjectReferences_.push_back(effectTemplate);
    bw::GameObject* copy = bw::Instantiate(effectTemplate, transform());
    copy->transform()->SetLocalPosition(bw::Vector3());
    allDotObjects_.push_back(copy);
}

// Lets go of the effects only; the damage per tick stays as it is. Clearing both lists lets a
// later AddDOT attach the same template again.
void HealthController::RemoveDOTs() {
    for (auto& ref : allDotObjects_) {
        bw::GameObject* effect = ref.Get();
        if (!effect) continue;
        effect->transform()->SetParent(nullptr, true);
        // Emitted particles live out; the effect removes itself once they are gone.
        for (auto* ps : effect->GetComponentsInChildren<bw::ParticleSystem>(true))
            ps->stopAction = bw::ParticleSystem::StopAction::Destroy;
        for (auto* ps : effect->GetComponentsInChildren<bw::ParticleSystem>(true)) ps->Stop(true);
    }
    allDotObjects_.clear();
    allDotObjectReferences_.clear();
}

void HealthController::Update() {
    // A kind that removed itself on its first frame (the hub's player) does nothing more.
    if (IsDestroyRequested()) return;
    if (transform()->Position().y < kOutsideLevelHeight) OnOutsideLevel();
    if (currentDOT_ > 0) TickDOT();
}

void HealthController::TickDOT() {
    dotTimer_ += bw::Time::DeltaTime();
    if (dotTimer_ < kDotInterval) return;
    dotTimer_ = 0;
    // The tick counts as this weapon's hit, so it must be set before the hurt, where RunDeath may
    // credit the kill.
    if (auto* w = lastDotWeapon_.Get()) lastDamagerWeapon_ = w;
    HurtThis(-currentDOT_, transform()->Position(), bw::Vector3(), DamageType::DOT, true);
    // Halved after each tick until it falls below 1: a start of 10 deals 10, 5, 2.5 and 1.25, then
    // 0.625 ends it, for 18.75 in all before dodge and shield.
    currentDOT_ *= 0.5f;
    if (currentDOT_ < 1) {
        currentDOT_ = 0;
        RemoveDOTs();
    }
}
