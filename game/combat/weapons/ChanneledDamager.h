#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class HealthController;

namespace bw {
class SoundEmitter;
}

namespace Brackwater::Player {
class WeaponController;
}

namespace Brackwater::GeneralGameplay {

// A trigger volume that hurts whatever stays inside, at most once every 0.1 s per victim: a channelled
// weapon's stream and the base of the shock trap.
class ChanneledDamager : public bw::Component {
public:
    enum class TargetType { Enemy = 0, Player = 1, Both = 2 };
    static constexpr float kTickSeconds = 0.1f;
    static constexpr float kMaxShareOfMaxHealth = 0.2f;

    struct EnemyDamage {
        bw::Ref<::HealthController> health;
        float Time = 0;         // game time of the last damage
        float LastHitTime = 0;  // game time of the last contact
        ::HealthController* Health() const { return health.Get(); }
    };

    void SetDamage(float damage, float damageOverTime, Brackwater::Player::WeaponController* weapon);

    void Reflect(bw::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerStay(bw::Collider& other) override;

    const std::vector<EnemyDamage>& AllDamages() const { return allDamages; }
    Brackwater::Player::WeaponController* Weapon() const { return weapon.Get(); }

    float damage = 0;
    float damageOverTime = 0;
    float pushMultiplier = 1;
    bool isSuctionForce = false;
    std::string shootingSoundEventReference;
    TargetType targetType = TargetType::Enemy;
    float playerDamage = 2;

protected:
    // The contact handler; runs for every collider staying inside, each physics step.
    virtual void OnContact(bw::Collider& other);

    std::vector<EnemyDamage> allDamages;

private:
    // False while the victim's last damage is under a tick ago; records the contact either way.
    bool TakeTick(::HealthController* victim, float now);

    bw::Ref<Brackwater::Player::WeaponController> weapon;
    bw::Ref<bw::SoundEmitter> eventEmitter;
};

}  // namespace Brackwater::GeneralGameplay
