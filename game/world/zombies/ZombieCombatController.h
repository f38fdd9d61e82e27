#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"

namespace bw {
class Transform;
}

namespace Brackwater::Zombies {

class ZombieController;

// Starts a zombie's attacks when the player is in reach and deals them at the swing's hit moment: a hit
// on the player's health or a projectile, then the worn armor's knock-back perk on the zombie.
class ZombieCombatController : public bw::Component {
public:
    static constexpr float kRepeatWindow = 0.1f;
    static constexpr float kPerkPush = 5.0f;

    // Editor data.
    bool IsRanged = false;
    bool StopForAttack = false;
    bool IsBlocked = false;
    float attackDistance = 2;
    float attackDamage = 10;
    float attackDelay = 2;
    bw::AssetRef<bw::Template> rangedObject;
    bw::Ref<bw::Transform> rangedProjectileSpawnPosition;
    float rangedAccuracy01 = 0;
    // How long a swing may run without its end event before the zombie lets go of it: a hit reaction
    // that cuts the attack clip must not freeze the zombie.
    float swingTimeout = 1.5f;

    float AttackDistance() const { return attackDistance; }
    bool IsSwinging() const { return isSwinging_; }
    float DelayAttackCurrent() const { return delayAttackCurrent_; }
    ::Brackwater::Zombies::ZombieController* ZombieController() const;
    void SetZombieController(::Brackwater::Zombies::ZombieController* zombie);

    // End of the attack animation (also called by the state machine).
    void AttackFinished();

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void TryStartAttack();
    void SwingCompleted();
    void DeliverMelee();
    void DeliverRanged();
    void ApplyKnockbackPerk();

    bw::Ref<::Brackwater::Zombies::ZombieController> zombie_;
    bw::Subscription swingCompleted_;
    float delayAttackCurrent_ = 0;
    bool isSwinging_ = false;
    float lastAttackTime_ = -1000;
    float swingStartTime_ = 0;
};

}  // namespace Brackwater::Zombies
