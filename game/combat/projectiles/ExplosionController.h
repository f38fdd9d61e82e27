#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class HealthController;

namespace Brackwater::Player {

class WeaponController;

// A short-lived damage volume: every target inside is hurt once, with full damage and an outward push,
// during its first three physics steps; the object goes 1.5 s later.
class ExplosionController : public bw::Component {
public:
    static constexpr int kDamagingSteps = 3;
    static constexpr float kLingerSeconds = 1.5f;

    bool initializeOnEnable = false;
    float initializeDamage = 0;
    bool isInitializtionCrit = false;
    bool unlimitedDamage = false;
    bool targetPlayer = false;
    bool targetBosses = true;

    float Damage() const { return damage_; }
    bool IsCrit() const { return isCrit_; }
    bool IsDamaging() const { return isDamaging_; }

    void Initialize(float damage, bool isCrit, WeaponController* weapon);

    void Reflect(bw::FieldVisitor& v) override;
    void OnEnable() override;
    void OnTriggerEnter(bw::Collider& other) override;

private:
    bw::Task<> Life();

    float damage_ = 0;
    bool isCrit_ = false;
    bool isDamaging_ = false;
    bw::Ref<WeaponController> weapon_;
    std::vector<bw::Ref<HealthController>> ignoreHealth_;
};

}  // namespace Brackwater::Player
