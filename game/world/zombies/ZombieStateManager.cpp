/*
 * Runs a zombie as a state machine. Sight, damage, swings and the per-frame checks all ask for
 * changes through SetState, which decides whether the change is allowed, switches the sight
 * volumes and lets ApplyState set speed and animation. Update then steers the agent according to
 * the current state. Movement blockers are kept apart from the state: while one is held, SetState
 * still records a new state but does not apply it. BeginStartRoutine has to run before the speeds
 * and event subscriptions can be relied on.
 */
#include "game/world/zombies/ZombieStateManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/world/zombies/ExitHoleLocator.h"
#include "game/world/zombies/ZombieAnimationController.h"
#include "game/world/zombies/ZombieCombatController.h"
#include "game/world/zombies/ZombieController.h"

namespace Brackwater::Zombies {

using Managers::GameManager;

void ZombieStateManager::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "agent", agent);
    bw::Field(v, "runSpeed", runSpeed);
    bw::Field(v, "runSpeedRandomAdded", runSpeedRandomAdded);
    bw::Field(v, "minSpeed", minSpeed);
    bw::Field(v, "doSlowDownWithDamage", doSlowDownWithDamage);
    bw::Field(v, "doTriggerOnPlayerDistance", doTriggerOnPlayerDistance);
}

bw::NavMeshAgent* ZombieStateManager::Agent() const {
    return agent.Get();
}

ZombieController* ZombieStateManager::ZombieController() const {
    return zombie_.Get();
}

void ZombieStateManager::SetZombieController(::Brackwater::Zombies::ZombieController* zombie) {
    zombie_ = zombie;
}

// Without a game manager this is false, so waking is not held back.
bool ZombieStateManager::InPreGame() const {
    auto* gm = GameManager::Instance();
    return gm && gm->CurrentGameState() == GameManager::GameState::PreGame;
}

Player::PlayerController* ZombieStateManager::FetchPlayer() {
    // The lookup is repeated whenever the reference is empty, so a player who appears after the
    // zombie is still found.
    if (!player_) player_ = Player::PlayerController::Instance();
    return player_.Get();
}

// The order of the checks matters. An agent off the mesh removes the zombie whatever was asked
// for, even if the request would change nothing. After that come the refusals: already fleeing, no
// animation controller, waking before the game has begun, and a repeat of the current state that
// is not forced.
void ZombieStateManager::SetState(ZombieState state, bool forceChange) {
    bw::NavMeshAgent* navAgent = agent.Get();
    if (navAgent && !navAgent->IsOnNavMesh()) {
        bw::Object::Destroy(gameObject());
        return;
    }
    // Fleeing is final. HealthChanged, for one, asks for Chasing on a fleeing zombie too, and this
    // line keeps a hit from turning it back.
    if (state_ == ZombieState::Fleeing) return;
    auto* zombie = zombie_.Get();
    if (!zombie || !zombie->ZombieAnimationController()) return;
    bool wakes = state == ZombieState::Chasing || state == ZombieState::PausedForAttack ||
                 state == ZombieState::Fleeing;
    if (wakes && InPreGame()) return;
    if (state == state_ && !forceChange) return;
    state_ = state;
    SwitchSightVolumes();
    // The state and the sight volumes are already up to date here; only speed and animation wait
    // while the zombie is held.
    if (movementBlockers_.Any()) return;
    ApplyState();
}

// The sight volume only wakes a zombie that is idle or patrolling; while it chases, attacks or flees its
// large overlapping sphere would cost the physics step for nothing, so it is off.
void ZombieStateManager::SwitchSightVolumes() {
    const bool watching = state_ == ZombieState::Idle || state_ == ZombieState::Pathing;
    // The search through the children is needed only on crossing between watching and not
    // watching: Idle to Pathing changes nothing, Pathing to Chasing switches the volumes off.
    if (watching == sightOn_) return;
    sightOn_ = watching;
    for (bw::Collider* c : gameObject()->GetComponentsInChildren<bw::Collider>(true))
        if (c->IsTrigger() && !c->IsDestroyRequested()) c->SetEnabled(watching);
}

// Turns the state into an agent speed and a moving flag. Fleeing counts as moving but sets no
// speed of its own, so the agent keeps the one it had.
void ZombieStateManager::ApplyState() {
    auto* animation = zombie_ ? zombie_->ZombieAnimationController() : nullptr;
    bw::NavMeshAgent* navAgent = agent.Get();
    bool moving =
        state_ == ZombieState::Pathing || state_ == ZombieState::Chasing || state_ == ZombieState::Fleeing;
    if (animation) animation->SetMovingStatus(moving);
    if (navAgent) {
        switch (state_) {
            case ZombieState::Idle:
            case ZombieState::PausedForAttack:
                navAgent->SetSpeed(0);
                break;
            case ZombieState::Pathing:
                navAgent->SetSpeed(1);
                break;
            case ZombieState::Chasing:
                navAgent->SetSpeed(runSpeed_);
                break;
            case ZombieState::Fleeing:
                break;
        }
        // Comes after the switch so the animation receives the speed just set. In Idle its
        // movement speed is left as it was.
        if (state_ != ZombieState::Idle && animation) animation->SetMovementSpeed(navAgent->Speed());
    }
}

// Stops the agent and the moving animation without touching state_, so the state is still there to
// resume from.
void ZombieStateManager::AddMovementBlocker(const void* owner) {
    if (!movementBlockers_.Add(owner)) return;
    if (auto* animation = zombie_ ? zombie_->ZombieAnimationController() : nullptr)
        animation->SetMovingStatus(false);
    if (auto* navAgent = agent.Get()) navAgent->SetSpeed(0);
}

void ZombieStateManager::RemoveMovementBlocker(const void* owner) {
    if (!movementBlockers_.Remove(owner)) return;
    // Forced, because the state has not changed and SetState would otherwise return before
    // applying it. If another owner still blocks, SetState stops short of ApplyState.
    SetState(state_, true);
}

// Calls add up. With a base of 5 and a minimum of 1, an adder of 2 gives 7 and 3. The current
// chase speed is not touched here; it takes up the new values when HealthChanged next scales it.
void ZombieStateManager::SetSpeedAdder(float speedAdder) {
    baseRunSpeed_ += speedAdder;
    minSpeed_ += speedAdder;
}

void ZombieStateManager::BeginStartRoutine() {
    // Start calls this as well, and a second pass would draw another random speed, overwrite an
    // adder already applied and subscribe again.
    if (begun_) return;
    begun_ = true;
    runSpeed_ = runSpeed + bw::Random::Range(runSpeedRandomAdded.x, runSpeedRandomAdded.y);
    // The base includes the random part: 5 plus a draw of 0.6 makes 5.6 the speed at full health.
    baseRunSpeed_ = runSpeed_;
    minSpeed_ = minSpeed;
    if (auto* health = GetComponent<EnemyHealthController>())
        healthSubscription_ = health->OnHealthChanged.Subscribe([this](float h) { HealthChanged(h); });
    if (auto* animation = GetComponent<ZombieAnimationController>()) {
        swingStartedSubscription_ = animation->OnSwingStarted.Subscribe([this] { SwingStarted(); });
        swingCompletedSubscription_ = animation->OnSwingCompleted.Subscribe([this] { isSwinging_ = false; });
    }
}

void ZombieStateManager::Start() {
    BeginStartRoutine();
    StartCoroutine(StartRoutine());
}

bw::Task<> ZombieStateManager::StartRoutine() {
    // The agent is judged only after two frame ends, so one that reaches the mesh during its first
    // frames is not removed.
    co_await bw::EndOfFrame();
    co_await bw::EndOfFrame();
    if (auto* navAgent = agent.Get(); navAgent && !navAgent->IsOnNavMesh()) {
        bw::Log::Error("ZombieStateManager: " + gameObject()->Name() +
                       " is off the navigation mesh; removed");
        bw::Object::Destroy(gameObject());
        co_return;
    }
    auto* zombie = zombie_.Get();
    // Only an ordinary zombie that is still idle and free to move gets the health-driven idle
    // animation. The state is read after the wait, since the zombie may have been woken meanwhile.
    if (state_ != ZombieState::Idle || !zombie || zombie->IsBoss() || movementBlockers_.Any()) co_return;
    auto* animation = zombie->ZombieAnimationController();
    auto* health = GetComponent<EnemyHealthController>();
    if (animation && health) animation->AttachToHealthForIdleAnimation(*health);
}

void ZombieStateManager::HealthChanged(float health) {
    if (doSlowDownWithDamage) {
        auto* hc = GetComponent<EnemyHealthController>();
        float max = hc ? hc->MaxHealth() : 0;
        // A missing health controller also gives 0 here. The test keeps the division below from
        // running on it, and the speed stays as it was.
        if (max > 0) {
            // Scales between minimum and base: with a base of 6, a minimum of 2 and 25 of 100
            // health, the speed is 2 + 4 * 0.25 = 3. The clamp keeps health above the maximum from
            // raising it past the base.
            runSpeed_ = minSpeed_ + (baseRunSpeed_ - minSpeed_) * std::clamp(health / max, 0.0f, 1.0f);
            if (auto* navAgent = agent.Get()) {
                navAgent->SetSpeed(runSpeed_);
                if (auto* animation = zombie_ ? zombie_->ZombieAnimationController() : nullptr)
                    animation->SetMovementSpeed(navAgent->Speed());
            }
        } else {
            bw::Log::ErrorOnce("ZombieStateManager.ZeroMax." + gameObject()->Name(),
                               "ZombieStateManager: " + gameObject()->Name() +
                                   " has a maximum health of 0; its speed does not follow its health");
        }
    }
    // Any health change wakes the zombie, a rise as well as a loss. One standing to attack is left
    // alone, so a hit does not break off its attack.
    if (state_ != ZombieState::Chasing && state_ != ZombieState::PausedForAttack)
        SetState(ZombieState::Chasing);
}

// Ranged zombies and those that stop for attacks change state for the swing. The others stay in
// Chasing, where UpdateChasing halts the agent as long as isSwinging_ is set. The end of a swing
// only clears that flag; leaving the pause is up to UpdatePaused.
void ZombieStateManager::SwingStarted() {
    isSwinging_ = true;
    auto* combat = zombie_ ? zombie_->ZombieCombatController() : nullptr;
    if (combat && (combat->IsRanged || combat->StopForAttack)) SetState(ZombieState::PausedForAttack);
}

void ZombieStateManager::Update() {
    if (movementBlockers_.Any()) return;
    switch (state_) {
        case ZombieState::Idle:
        case ZombieState::Pathing: {
            if (!player_) {
                FetchPlayer();
                return;
            }
            if (!doTriggerOnPlayerDistance) return;
            bw::Transform* exit = ExitHoleLocator::Find();
            if (!exit) return;
            float exitZ = exit->Position().z;
            float playerGap = std::abs(exitZ - player_->transform()->Position().z);
            float zombieGap = std::abs(exitZ - transform()->Position().z);
            // Wakes the zombie once the player is more than 3 units nearer the exit, measured
            // along z alone. With the exit at 100 and the zombie at 80, a player at 85 has a gap
            // of 15, below 20 - 3, and wakes it; one at 82 has 18 and does not.
            if (playerGap < zombieGap - kPassedExitMargin) SetState(ZombieState::Chasing);
            return;
        }
        case ZombieState::Chasing:
            if (auto* player = FetchPlayer(); player && zombie_) UpdateChasing(*player);
            return;
        case ZombieState::PausedForAttack:
            if (auto* player = FetchPlayer(); player && zombie_) UpdatePaused(*player);
            return;
        case ZombieState::Fleeing:
            return;
    }
}

void ZombieStateManager::UpdateChasing(Player::PlayerController& player) {
    bw::NavMeshAgent* navAgent = agent.Get();
    if (!navAgent || !navAgent->IsOnNavMesh()) return;
    auto* combat = zombie_->ZombieCombatController();
    // Without a combat controller the reach is 0, so the zombie walks right up to the player.
    float reach = combat ? combat->AttackDistance() : 0;
    bw::Vector3 target = player.transform()->Position();
    bw::Vector3 self = transform()->Position();
    float distance = (target - self).Magnitude();
    // These zombies attack without leaving Chasing, so the agent is halted and released here each
    // frame. The others are stopped by the speed of 0 in PausedForAttack.
    if (!combat || (!combat->IsRanged && !combat->StopForAttack)) {
        if (!isSwinging_ && distance > reach) {
            navAgent->SetIsStopped(false);
            navAgent->SetDestination(target);
        } else {
            navAgent->SetIsStopped(true);
        }
        return;
    }
    if (distance > reach && !isSwinging_) {
        combat->AttackFinished();
        bw::Vector3 away = distance > 0 ? (self - target) / distance : bw::Vector3();
        // Aims for the edge of the reach on the zombie's side, not for the player: with the player
        // at x 0, the zombie at x 10 and a reach of 4, the destination is x 4.
        navAgent->SetDestination(target + away * reach);
    }
}

void ZombieStateManager::UpdatePaused(Player::PlayerController& player) {
    bw::Vector3 toPlayer = player.transform()->Position() - transform()->Position();
    bw::Vector3 flat(toPlayer.x, 0, toPlayer.z);
    // Height is left out so the zombie turns without tilting. A player almost straight above or
    // below gives no usable direction, and the old rotation stays.
    if (flat.SqrMagnitude() > 1e-8f) transform()->SetRotation(bw::Quaternion::LookRotation(flat));
    auto* combat = zombie_->ZombieCombatController();
    float reach = combat ? combat->AttackDistance() : 0;
    // The extra 3 units keep the state from flipping at the edge: with a reach of 2, the chase
    // resumes only beyond 5.
    if (toPlayer.Magnitude() > reach + kPausedExtraReach) {
        if (combat) combat->AttackFinished();
        SetState(ZombieState::Chasing);
    }
}

// Testing on each stay, not just on entry, lets the zombie notice a player who came into the
// volume behind a wall and then stepped out. A fleeing zombie gets past the first check, but
// SetState refuses the change.
void ZombieStateManager::OnTriggerStay(bw::Collider& other) {
    if (state_ == ZombieState::Chasing || state_ == ZombieState::PausedForAttack) return;
    if (other.IsTrigger() || !zombie_) return;
    bw::Rigidbody* body = other.AttachedRigidbody();
    auto* player = body ? body->gameObject()->GetComponent<Player::PlayerController>() : nullptr;
    if (!player || !CanSee(*player)) return;
    SetState(ZombieState::Chasing);
}

// The caller must have checked zombie_. The ray starts at the player's x and z but at the height
// of the zombie's aim point, so it runs level and the player's own height plays no part.
bool ZombieStateManager::CanSee(Player::PlayerController& player) const {
    bw::Transform* aim = zombie_->BulletTargetTransform();
    bw::Vector3 target = aim ? aim->Position() : transform()->Position();
    bw::Vector3 p = player.transform()->Position();
    bw::Vector3 from(p.x, target.y, p.z);
    bw::Vector3 d = target - from;
    float length = d.Magnitude();
    // Too short to give a direction by division; the two are in the same spot, so nothing can
    // stand between them.
    if (length < 1e-5f) return true;
    return !bw::Physics::Raycast(from, d / length, length, kSightMask, bw::QueryTriggerInteraction::Ignore);
}

}  // namespace Brackwater::Zombies

BW_COMPONENT_NAMED(Brackwater::Zombies::ZombieStateManager, ZombieStateManager);
