/*
 * Picks which enemy the player aims at and passes that choice to the aim solver, movement,
 * animation and combat components. AddTarget and RemoveTarget maintain a candidate list,
 * RefreshTargets prunes it, Choose finds the nearest enemy that can be shot, and Apply publishes
 * the result and records it in currentTarget_. LateUpdate keeps the ring and marker in place and
 * refreshes now and then while locked, or every frame while an unlocked enemy is near. Without a
 * weapon in weapon_ there is no choice, so targeting starts with the first WeaponChanged.
 */
#include "game/combat/player/PlayerTargetingController.h"

#include <algorithm>
#include <limits>

#include "engine/anim/AimSolver.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"

BW_COMPONENT_NAMED(Brackwater::Player::PlayerTargetingController, PlayerTargetingController);

namespace Brackwater::Player {
namespace {
using Position = GeneralGameplay::ScriptableWeapon::WeaponPosition;

// An enemy without its own aim transform is aimed at by its root, so callers get a usable point
// either way.
bw::Vector3 AimPoint(const Zombies::TargetableEnemyController& e) {
    bw::Transform* aim = e.BulletTargetTransform();
    return aim ? aim->Position() : e.transform()->Position();
}
}  // namespace

void PlayerTargetingController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "targeter", targeter);
    bw::Field(v, "targeterOn", targeterOn);
    bw::Field(v, "targeterOff", targeterOff);
    bw::Field(v, "targetingRadiusController", targetingRadiusController);
    bw::Field(v, "targetingAnimator", targetingAnimator);
}

// An enemy already marked for destruction can still be reached through its reference; treating it
// as gone keeps the marker off it.
PlayerTargetingController::Enemy* PlayerTargetingController::CurrentTarget() const {
    Enemy* e = currentTarget_.Get();
    return e && !e->IsDestroyRequested() ? e : nullptr;
}

void PlayerTargetingController::Start() {
    // The ring starts with no size and grows to the weapon's range in LateUpdate.
    if (bw::Transform* ring = targetingRadiusController.Get()) ring->SetLocalScale(bw::Vector3());
    ShowMarker(false);
    if (!InLevelScene()) {
        // Leaving before the subscription below means that no weapon event reaches a component
        // that is about to go.
        bw::Object::Destroy(this);
        return;
    }
    if (auto* belt = gameObject()->GetComponent<PlayerWeaponManagementController>())
        weaponChanged_ =
            belt->CurrentWeaponChanged.Subscribe([this](WeaponController* w) { WeaponChanged(w); });
}

void PlayerTargetingController::AddTarget(Enemy* zombie) {
    if (!zombie) return;
    // The list holds an enemy once at most. RemoveTarget erases a single entry, so a duplicate
    // would keep an enemy as a candidate after it had left.
    if (std::none_of(allZombies_.begin(), allZombies_.end(),
                     [&](const bw::Ref<Enemy>& r) { return r.Get() == zombie; }))
        allZombies_.emplace_back(zombie);
    RefreshTargets();
}

void PlayerTargetingController::RemoveTarget(Enemy* zombie) {
    auto it = std::find_if(allZombies_.begin(), allZombies_.end(),
                           [&](const bw::Ref<Enemy>& r) { return r.Get() == zombie; });
    if (it != allZombies_.end()) allZombies_.erase(it);
    RefreshTargets();
}

bool PlayerTargetingController::IsOnScreen(bw::Vector3 world) {
    bw::Camera* camera = bw::Camera::Main();
    if (!camera) return true;
    const bw::Vector3 v = camera->WorldToViewportPoint(world);
    return v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1;
}

bool PlayerTargetingController::IsZombieInLOS(const Enemy* zombie) const {
    if (!zombie) return false;
    const bw::Vector3 p = transform()->Position();
    // The ray runs from 1.5 above the player's root to the enemy's root column at the height of
    // its aim point, so sideways sway of the aim transform does not change the result.
    const bw::Vector3 origin(p.x, p.y + 1.5f, p.z);
    const bw::Vector3 root = zombie->transform()->Position();
    const bw::Vector3 to(root.x, AimPoint(*zombie).y, root.z);
    const bw::Vector3 d = to - origin;
    const float length = d.Magnitude();
    // With both points in the same place there is no direction to cast in, and the division below
    // would be by zero.
    if (length <= 0) return true;
    // The ray is no longer than the gap, so a wall behind the enemy does not count as cover.
    return !bw::Physics::Raycast(origin, d / length, length, kLineOfSightMask,
                                 bw::QueryTriggerInteraction::Ignore);
}

// Runs the cheap tests first and casts a ray only for an enemy nearer than the best so far. With
// visible enemies at 6, 4 and 5, the third is dropped by distance without a ray.
PlayerTargetingController::Enemy* PlayerTargetingController::Choose() const {
    WeaponController* weapon = weapon_.Get();
    if (allZombies_.empty() || !weapon) return nullptr;
    const bw::Vector3 p = transform()->Position();
    Enemy* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& ref : allZombies_) {
        Enemy* e = ref.Get();
        if (!e) continue;
        const bw::Vector3 root = e->transform()->Position();
        auto* health = e->HealthController();
        if (!health || health->IsImmune()) continue;
        if (!e->AllowShootingWhenOffScreen() && !IsOnScreen(root)) continue;
        const float distance = bw::Vector3::Distance(p, root);
        // Strictly nearer: on a tie the earlier-reported enemy stays.
        if (distance >= bestDistance) continue;
        if (!weapon->CanFireOverWalls && !IsZombieInLOS(e)) continue;
        // Set only after the sight test has passed, so a hidden enemy close by does not shut out a
        // visible one farther away.
        best = e;
        bestDistance = distance;
    }
    return best;
}

void PlayerTargetingController::RefreshTargets() {
    // Goes from the back so that an erase does not shift entries still to be looked at.
    for (int i = static_cast<int>(allZombies_.size()) - 1; i >= 0; --i) {
        Enemy* e = allZombies_[i].Get();
        if (!e || e->IsDestroyRequested()) allZombies_.erase(allZombies_.begin() + i);
    }
    Apply(Choose());
}

// Each helper is checked on its own, so a player without one of them still updates the rest. The
// same call serves to lock, switch, keep or release a target.
void PlayerTargetingController::Apply(Enemy* choice) {
    auto* player = gameObject()->GetComponent<PlayerController>();
    auto* animation = player ? player->PlayerAnimationController() : nullptr;
    auto* movement = player ? player->PlayerMovementController() : nullptr;
    auto* belt = player ? player->PlayerWeaponManagementController() : nullptr;
    auto* combat = player ? player->PlayerCombatController() : nullptr;
    bw::AimSolver* aim = animation ? animation->AimIK() : nullptr;
    if (choice && belt && belt->CurrentWeapon()) {
        if (aim) {
            // With thrown and melee weapons the solver stays off, while the body still turns to
            // the enemy through movement->Target.
            aim->SetEnabled(doIK_);
            if (doIK_)
                aim->SetTarget(choice->BulletTargetTransform() ? choice->BulletTargetTransform()
                                                               : choice->transform());
        }
        if (movement) movement->Target = choice->transform();
        if (animation) animation->SetAimingStatus(true);
        if (combat) combat->SetCurrentTarget(choice);
        isTargeting_ = true;
    } else {
        if (aim) {
            aim->SetEnabled(false);
            aim->SetTarget(nullptr);
        }
        if (movement) movement->Target = nullptr;
        if (animation) animation->SetAimingStatus(false);
        if (combat) combat->SetCurrentTarget(nullptr);
        isTargeting_ = false;
    }
    // Read before currentTarget_ is overwritten, since the trigger and the weight below depend on
    // whether the target changed.
    Enemy* previous = CurrentTarget();
    if (choice != previous)
        if (bw::Animator* a = targetingAnimator.Get()) a->SetTrigger("Activate");
    if (previous) {
        // Cleared on the old enemy before it is set on the new one; when both are the same enemy,
        // the flag ends up on.
        previous->SetDoAdjustTargeter(false);
        // Applies when going from one live enemy to another, not on a first lock or a refresh of
        // the same target.
        if (choice && choice != previous && aim) aim->SetWeight(0.5f);
    }
    currentTarget_ = choice;
    if (choice) choice->SetDoAdjustTargeter(true);
}

void PlayerTargetingController::ShowMarker(bool show) {
    if (bw::Transform* marker = targeter.Get())
        if (marker->gameObject()->ActiveSelf() != show) marker->gameObject()->SetActive(show);
}

void PlayerTargetingController::SetTargetLook(bool locked) {
    // isTargetActive_ starts as true, so the two objects are first touched when an unlocked look
    // is asked for.
    if (isTargetActive_ == locked) return;
    isTargetActive_ = locked;
    if (bw::GameObject* on = targeterOn.Get()) on->SetActive(locked);
    if (bw::GameObject* off = targeterOff.Get()) off->SetActive(!locked);
}

void PlayerTargetingController::LateUpdate() {
    WeaponController* weapon = weapon_.Get();
    if (bw::Transform* ring = targetingRadiusController.Get()) {
        if (weapon) {
            // Eases the ring toward the range without passing it; frames longer than 0.125 s reach
            // it at once.
            const float t = bw::Mathf::Clamp(8.0f * bw::Time::DeltaTime(), 0.0f, 1.0f);
            const bw::Vector3 s = ring->LocalScale();
            const float r = weapon->DamageRange;
            ring->SetLocalScale(s + (bw::Vector3(r, r, r) - s) * t);
        }
        // The identity rotation undoes the player's own turning, so the ring keeps a fixed
        // orientation in the world.
        ring->SetRotation(bw::Quaternion::Identity());
    }
    if (bw::Transform* marker = targeter.Get()) marker->SetRotation(bw::Quaternion::Identity());
    if (Enemy* target = CurrentTarget()) {
        ShowMarker(true);
        if (bw::Transform* marker = targeter.Get()) marker->SetPosition(target->transform()->Position());
        SetTargetLook(true);
        // While locked, the choice is reconsidered every 15 frames, about four times a second at
        // 60 frames per second. This spares rays and keeps the aim from flickering between enemies
        // at similar distances.
        if (bw::Time::FrameCount() % kRefreshEveryFrames == 0) RefreshTargets();
        return;
    }
    auto* registry = Managers::ZombieManager::Instance();
    Enemy* nearest = nullptr;
    if (registry)
        for (Enemy* e : registry->GetZombiesInRadius(transform()->Position(), bw::Physics::kInfinity, true)) {
            nearest = e;
            break;
        }
    if (nearest) {
        if (bw::Transform* marker = targeter.Get()) marker->SetPosition(nearest->transform()->Position());
        ShowMarker(true);
        RefreshTargets();
    } else {
        ShowMarker(false);
    }
    SetTargetLook(false);
    // The body turns to an enemy before it can be locked: a range of 10 gives a facing radius of
    // 7.5.
    const float facing = weapon ? weapon->DamageRange * 0.5f + 2.5f : 0.0f;
    if (registry)
        for (Enemy* e : registry->GetZombiesInRadius(transform()->Position(), facing, true)) {
            auto* player = gameObject()->GetComponent<PlayerController>();
            if (auto* movement = player ? player->PlayerMovementController() : nullptr)
                movement->Target = e->transform();
            break;
        }
    // Still true here when the target vanished between refreshes, so Apply must release the aim or
    // choose again. If the refresh above has just locked an enemy, this one puts movement->Target
    // back on it after the loop pointed it at the nearest.
    if (isTargeting_) RefreshTargets();
}

void PlayerTargetingController::WeaponChanged(WeaponController* weapon) {
    if (!weapon_.Get()) ShowMarker(true);
    RefreshTargets();
    weapon_ = weapon;
    if (weapon) {
        GeneralGameplay::ScriptableWeapon* definition = weapon->ThisWeapon();
        // A weapon without a definition is treated as a pistol and so keeps the aim solver on.
        const Position position = definition ? definition->Position : Position::Pistol;
        doIK_ = position != Position::Thrown && position != Position::Melee;
    }
}

}  // namespace Brackwater::Player
