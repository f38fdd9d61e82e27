#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/OwnerSet.h"

namespace bw {
class NavMeshAgent;
class Transform;
}  // namespace bw

namespace Brackwater::Player {
class PlayerController;
}

namespace Brackwater::Zombies {

class ZombieController;

// Decides what a zombie does: stand, patrol, chase, stand to attack, or flee. Drives the navigation
// agent and the animator's moving flag, wakes on distance, sight, damage and noise, and refuses every move
// while something holds the zombie still.
class ZombieStateManager : public bw::Component {
public:
    enum class ZombieState { Idle = 0, Pathing = 1, Chasing = 2, PausedForAttack = 3, Fleeing = 4 };

    // Line of sight is blocked by the ground (3) and walls (16).
    static constexpr int kSightMask = (1 << 3) | (1 << 16);
    static constexpr float kPassedExitMargin = 3.0f;
    static constexpr float kPausedExtraReach = 3.0f;

    ZombieState State() const { return state_; }
    bw::NavMeshAgent* Agent() const;
    // The chase speed now (it falls with health when the zombie slows down with damage).
    float RunSpeed() const { return runSpeed_; }
    float BaseRunSpeed() const { return baseRunSpeed_; }
    float MinSpeed() const { return minSpeed_; }
    bool IsStopped() const { return movementBlockers_.Any(); }
    bool IsSwinging() const { return isSwinging_; }
    void ClearSwinging() { isSwinging_ = false; }
    ::Brackwater::Zombies::ZombieController* ZombieController() const;
    void SetZombieController(::Brackwater::Zombies::ZombieController* zombie);

    void SetState(ZombieState state, bool forceChange = false);
    void AddMovementBlocker(const void* owner);
    void RemoveMovementBlocker(const void* owner);
    void SetSpeedAdder(float speedAdder);

    // The first step of the start routine: run speeds and the part subscriptions. The zombie runs it before
    // it registers, so the registry's speed adder raises both speeds and a zombie registering during play
    // wakes at its health refill. Runs once.
    void BeginStartRoutine();

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnTriggerStay(bw::Collider& other) override;

    // Editor data.
    bw::Ref<bw::NavMeshAgent> agent;
    float runSpeed = 5;
    bw::Vector2 runSpeedRandomAdded;
    float minSpeed = 0;
    bool doSlowDownWithDamage = false;
    bool doTriggerOnPlayerDistance = true;

private:
    bw::Task<> StartRoutine();
    void ApplyState();
    void HealthChanged(float health);
    void SwingStarted();
    void SwitchSightVolumes();
    void UpdateChasing(Player::PlayerController& player);
    void UpdatePaused(Player::PlayerController& player);
    bool CanSee(Player::PlayerController& player) const;
    Player::PlayerController* FetchPlayer();
    bool InPreGame() const;

    ZombieState state_ = ZombieState::Idle;
    bw::Ref<::Brackwater::Zombies::ZombieController> zombie_;
    bw::Ref<Player::PlayerController> player_;
    bw::OwnerSet movementBlockers_;
    float runSpeed_ = 5;
    float baseRunSpeed_ = 5;
    float minSpeed_ = 0;
    bool isSwinging_ = false;
    bool begun_ = false;
    bool sightOn_ = true;  // the template's trigger volumes start enabled
    bw::Subscription healthSubscription_;
    bw::Subscription swingStartedSubscription_;
    bw::Subscription swingCompletedSubscription_;
};

}  // namespace Brackwater::Zombies
