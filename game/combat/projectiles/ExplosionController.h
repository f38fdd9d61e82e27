#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

class HealthController;

namespace Brackwater::Player {
class WeaponController;
}

// The short-lived damage volume of every blast: each body inside is hurt once, with full damage and an
// outward push, during the first three physics steps; the object goes 1.5 s later.
class ExplosionController : public bw::Component {
public:
    static constexpr int kDamagingSteps = 3;
    static constexpr float kLingerSeconds = 1.5f;
    static constexpr float kBigScale = 1.25f;

    float Damage() const { return damage_; }
    bool IsCrit() const { return isCrit_; }
    bool IsDamaging() const { return isDamaging_; }
    Brackwater::Player::WeaponController* Weapon() const { return weapon_.Get(); }

    void Initialize(float damage, bool isCrit, Brackwater::Player::WeaponController* weapon);

    void Reflect(bw::FieldVisitor& v) override;
    void OnEnable() override;
    void OnTriggerEnter(bw::Collider& other) override;

    bool initializeOnEnable = false;
    float initializeDamage = 0;
    bool isInitializtionCrit = false;
    bool unlimitedDamage = false;
    bool targetPlayer = false;
    bool targetBosses = true;

private:
    bw::Task<> Life();
    bool AlreadyHurt(const HealthController* health) const;

    std::vector<bw::Ref<HealthController>> ignoreHealth_;
    bw::Ref<Brackwater::Player::WeaponController> weapon_;
    float damage_ = 0;
    bool isCrit_ = false;
    bool isDamaging_ = false;
    bool lifeStarted_ = false;
};
