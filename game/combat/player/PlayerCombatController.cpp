/*
 * Fires the held weapon at the current target at the weapon's own rate. Update runs the delay down
 * and calls Fire, which chooses by weapon position how to attack and, for moving enemies, where to
 * aim ahead. Thrown weapons take two steps: Fire starts the animation, and the animation's
 * completion event makes ThrowWeapon launch the projectile. The other attacks then wake nearby
 * enemies that have a clear line to the player. A weapon change resets the delay.
 */
#include "game/combat/player/PlayerCombatController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"
#include "game/world/zombies/ZombieStateManager.h"

BW_COMPONENT_NAMED(Brackwater::Player::PlayerCombatController, PlayerCombatController);

namespace Brackwater::Player {
namespace {
using Position = GeneralGameplay::ScriptableWeapon::WeaponPosition;
using State = Zombies::ZombieStateManager::ZombieState;

bw::Vector3 AimPoint(const Zombies::TargetableEnemyController& e) {
    // Enemies without a bullet target are aimed at by their root position.
    bw::Transform* aim = e.BulletTargetTransform();
    return aim ? aim->Position() : e.transform()->Position();
}

// B itself when within d of A, else the point d from A on the way to B.
bw::Vector3 StepToward(bw::Vector3 a, bw::Vector3 b, float d) {
    const bw::Vector3 delta = b - a;
    const float length = delta.Magnitude();
    // The result never passes b. From 0 towards 10, a step of 3 gives 3 and a step of 12 gives 10.
    // The zero test also avoids a division by zero.
    if (length <= d || length == 0) return b;
    return a + delta * (d / length);
}

bw::Vector3 WithHeight(bw::Vector3 v, float y) {
    return {v.x, y, v.z};
}
}  // namespace

// A target whose destruction has been requested already counts as none, though the reference may
// still reach it.
PlayerCombatController::Enemy* PlayerCombatController::CurrentTarget() const {
    Enemy* e = currentTarget_.Get();
    return e && !e->IsDestroyRequested() ? e : nullptr;
}

void PlayerCombatController::SetCurrentTarget(Enemy* target) {
    currentTarget_ = target;
}

void PlayerCombatController::Start() {
    if (!InLevelScene()) {
        // Outside a level there is nothing to fight, so the component removes itself before
        // subscribing to anything.
        bw::Object::Destroy(this);
        return;
    }
    currentDelay_ = BaseDelay;
    auto* player = gameObject()->GetComponent<PlayerController>();
    if (auto* belt = player ? player->PlayerWeaponManagementController() : nullptr)
        weaponChanged_ =
            belt->CurrentWeaponChanged.Subscribe([this](WeaponController* w) { WeaponChanged(w); });
    if (auto* animation = player ? player->PlayerAnimationController() : nullptr)
        throwCompleted_ = animation->OnThrowCompleted.Subscribe([this] { ThrowWeapon(); });
}

void PlayerCombatController::Update() {
    auto* player = gameObject()->GetComponent<PlayerController>();
    auto* belt = player ? player->PlayerWeaponManagementController() : nullptr;
    WeaponController* weapon = belt ? belt->CurrentWeapon() : nullptr;
    // Without a weapon the delay stands still.
    if (!weapon) return;
    Enemy* target = CurrentTarget();
    const float dt = bw::Time::DeltaTime();
    if (!target) {
        // With no target a long delay still runs down, but not below BaseDelay, so a new target is
        // not shot at the instant it appears after a long wait.
        if (currentDelay_ > BaseDelay) currentDelay_ = std::max(currentDelay_ - dt, BaseDelay);
        return;
    }
    // The frame that brings the delay to zero or below only counts, and the shot comes one frame
    // later. From 0.02 a frame of 0.04 leaves -0.02, and with a shooting delay of 0.5 the next
    // wait is 0.48, which keeps the average rate steady.
    if (currentDelay_ > 0) {
        currentDelay_ -= dt;
        return;
    }
    Fire(*weapon, *target);
    // Also when the aim was not ready: the next chance comes one delay later, the remainder carried.
    currentDelay_ += shootingDelay_;
}

void PlayerCombatController::Fire(WeaponController& weapon, Enemy& target) {
    auto* player = gameObject()->GetComponent<PlayerController>();
    auto* animation = player ? player->PlayerAnimationController() : nullptr;
    GeneralGameplay::ScriptableWeapon* definition = weapon.ThisWeapon();
    // A weapon without a definition is handled like a pistol, by the default case.
    const Position position = definition ? definition->Position : Position::Pistol;
    const bw::Vector3 root = target.transform()->Position();
    switch (position) {
        case Position::Thrown:
            // No shot and no waking of enemies here: the projectile leaves in ThrowWeapon once the
            // animation reports completion.
            if (animation) animation->ThrowWeapon();
            return;
        case Position::GrenadeLauncher:
            if (!animation || !animation->IsFullyAiming()) return;
            animation->FireRecoil(kRecoil);
            // Aims at the height of the enemy's root, half a second ahead of its movement.
            weapon.ShootThis(LeadTarget(&target, root.y, 0.5f));
            DoTriggerZombies();
            return;
        case Position::Melee:
            // Melee needs neither a finished aim nor a lead, so it strikes at the enemy's present
            // position.
            if (animation) animation->DoMelee();
            weapon.ShootThis(root);
            DoTriggerZombies();
            return;
        default: {
            if (!animation || !animation->IsFullyAiming()) return;
            if (!weapon.IsChanneled) animation->FireRecoil(kRecoil);
            const bw::Vector3 aim = AimPoint(target);
            const bw::Vector3 p = transform()->Position();
            const float horizontal = bw::Vector3(aim.x - p.x, 0, aim.z - p.z).Magnitude();
            // A weapon without a bullet speed has nothing to lead with.
            const float speed = weapon.BulletSpeed();
            // Leads by half the flight time. At distance 10 and speed 20 the flight takes 0.5 s
            // and t is 0.25, so an enemy moving at 2 units per second is led by 0.5. Channeled
            // weapons use 0.
            const float t = weapon.IsChanneled || speed <= 0 ? 0.0f : horizontal / speed * 0.5f;
            weapon.ShootThis(LeadTarget(&target, aim.y, t));
            DoTriggerZombies();
            return;
        }
    }
}

// Predicts where the enemy will be by moving it along its path by its speed times the given time,
// then sets the requested height. Without an agent it returns the plain aim point.
bw::Vector3 PlayerCombatController::LeadTarget(const Enemy* zombieTarget, float yPosition,
                                               float timeToTarget) const {
    if (!zombieTarget) return transform()->Position();
    const bw::Vector3 aim = AimPoint(*zombieTarget);
    auto* states = zombieTarget->ZombieStateManager();
    bw::NavMeshAgent* agent = states ? states->Agent() : nullptr;
    if (!agent) return aim;
    const bw::Vector3 player = transform()->Position();
    const bw::Vector3 root = zombieTarget->transform()->Position();
    const float dist = bw::Vector3::Distance(player, root);
    const float step = agent->Velocity().Magnitude() * timeToTarget;
    const bw::Vector3 agentPosition = agent->transform()->Position();
    // A distant chaser already has a path, so its own corners are used. The prediction goes
    // towards the next corner and stops there at the latest, without following the turn.
    if (agent->HasPath() && dist > 6 && states->State() == State::Chasing) {
        const std::vector<bw::Vector3> corners = agent->PathCorners();
        if (corners.size() < 2) return WithHeight(StepToward(root, player, step), yPosition);
        return WithHeight(StepToward(agentPosition, corners[1], step), yPosition);
    }
    // Very close, out of range or behind a wall, the enemy is aimed at where it stands.
    if (dist < 2 || dist > TriggerDistance || !IsZombieTriggerable(zombieTarget))
        return WithHeight(aim, yPosition);
    // The remaining enemies are expected to head for the player, so that path is worked out here
    // instead of being read from the agent.
    bw::NavMeshPath path;
    if (!bw::NavMesh::CalculatePath(root, player, path) || path.corners.size() < 2)
        return WithHeight(aim, yPosition);
    return WithHeight(StepToward(agentPosition, path.corners[1], step), yPosition);
}

bool PlayerCombatController::IsZombieTriggerable(const Enemy* z) const {
    if (!z) return false;
    const bw::Vector3 p = transform()->Position();
    if (bw::Vector3::Distance(p, z->transform()->Position()) > TriggerDistance) return false;
    const bw::Vector3 aim = AimPoint(*z);
    // The ray starts above or below the player at the enemy's aim height, so it runs level and
    // only walls crossing that height block it.
    const bw::Vector3 origin(p.x, aim.y, p.z);
    const bw::Vector3 d = aim - origin;
    const float length = d.Magnitude();
    // The aim point is exactly on the player's vertical line: there is no direction to cast in,
    // and nothing can stand between.
    if (length <= 0) return true;
    return !bw::Physics::Raycast(origin, d / length, length, kWallMask, bw::QueryTriggerInteraction::Ignore);
}

// Sets idle and pathing enemies within TriggerDistance chasing, unless a wall blocks the level
// line to them. Fire calls it after the shot, so the lead was still worked out from their earlier
// state.
void PlayerCombatController::DoTriggerZombies() {
    auto* registry = Managers::ZombieManager::Instance();
    if (!registry) return;
    const bw::Vector3 p = transform()->Position();
    for (Enemy* e : registry->GetZombiesInRadius(p, TriggerDistance, false)) {
        const bw::Vector3 aim = AimPoint(*e);
        const bw::Vector3 origin(p.x, aim.y, p.z);
        const bw::Vector3 d = aim - origin;
        const float length = d.Magnitude();
        if (length > 0 &&
            bw::Physics::Raycast(origin, d / length, length, kWallMask, bw::QueryTriggerInteraction::Ignore))
            continue;
        auto* states = e->ZombieStateManager();
        // Enemies in other states are left alone, so a shot does not interrupt what they are
        // doing.
        if (states && (states->State() == State::Idle || states->State() == State::Pathing))
            states->SetState(State::Chasing, false);
    }
}

void PlayerCombatController::ThrowWeapon() {
    auto* player = gameObject()->GetComponent<PlayerController>();
    auto* belt = player ? player->PlayerWeaponManagementController() : nullptr;
    WeaponController* weapon = belt ? belt->CurrentWeapon() : nullptr;
    // Weapon and target are fetched again because both may have changed while the animation
    // played. If either is gone, nothing is thrown.
    Enemy* target = CurrentTarget();
    if (!weapon || !target) return;
    GeneralGameplay::ScriptableWeapon* definition = weapon->ThisWeapon();
    if (!definition || definition->Position != Position::Thrown) {
        bw::Log::Error("Tried to throw a gun!");
        return;
    }
    weapon->ShootThis(LeadTarget(target, target->transform()->Position().y, 0.5f));
}

void PlayerCombatController::WeaponChanged(WeaponController* weapon) {
    if (!weapon) return;
    // The rate is copied here and used for the shots that follow, while the first one waits only
    // 0.1 s.
    shootingDelay_ = weapon->FireRateDelayBeforeFiring;
    currentDelay_ = 0.1f;
    auto* player = gameObject()->GetComponent<PlayerController>();
    // Clears slash particles left from a melee weapon that was just put away.
    if (auto* animation = player ? player->PlayerAnimationController() : nullptr) animation->KillSlash();
}

}  // namespace Brackwater::Player
