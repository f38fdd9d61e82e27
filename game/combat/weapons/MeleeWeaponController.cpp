/*
 * Carries out a melee attack in two stages. DoFireWeapon starts a global coroutine that rolls the
 * critical, plays the swing sound and waits; Land then gathers the bodies in front of the player
 * and hurts them one by one. Targets are picked at the moment of landing, so an enemy that steps
 * into reach during the wait is hit and one that leaves is not. Only the aimed position is fixed
 * at the trigger pull, and it serves just for the direction of the push.
 */
#include "game/combat/weapons/MeleeWeaponController.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/projectiles/ProjectilePrototypes.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraControl.h"
#include "game/core/HapticManager.h"
#include "game/world/zombies/TargetableEnemyController.h"

namespace Brackwater::Player {

BW_COMPONENT_NAMED(Brackwater::Player::MeleeWeaponController, MeleeWeaponController);

namespace {
void PlayAt(const std::string& sound, bw::Vector3 at) {
    if (auto* audio = Managers::AudioManager::Instance(); audio && !sound.empty())
        audio->PlayOneShot(sound, at);
}

void SpawnEffect(bw::AssetRef<bw::Template>& effect, bw::Vector3 at) {
    if (bw::Template* t = effect.Get()) ProjectilePrototypes::Spawn(*t, at, bw::Quaternion::Identity());
}

// Goes through the rigidbody, so a collider on a child object still leads to the enemy on the
// body. Null for colliders without a body or bodies that are no enemy.
Zombies::TargetableEnemyController* EnemyOf(const bw::Collider& c) {
    bw::Rigidbody* body = c.AttachedRigidbody();
    return body ? body->gameObject()->GetComponent<Zombies::TargetableEnemyController>() : nullptr;
}
}  // namespace

void MeleeWeaponController::Reflect(bw::FieldVisitor& v) {
    WeaponController::Reflect(v);
    bw::Field(v, "ReloadTimer", reloadTimer_);
    bw::ReferenceField(v, "swingSoundEventReference", swingSoundEventReference,
                       bw::ReferenceKind::SoundEvent);
    bw::ReferenceField(v, "throwSoundEventReference", throwSoundEventReference,
                       bw::ReferenceKind::SoundEvent);
    bw::Field(v, "sliceSpawnPrefab", sliceSpawnPrefab);
    bw::Field(v, "impactPrefab", impactPrefab);
}

void MeleeWeaponController::OnFirstFrame() {
    WeaponController::OnFirstFrame();
    // Nothing to lead: the blade is there at once.
    SetBulletSpeed(std::numeric_limits<float>::infinity());
}

void MeleeWeaponController::DoFireWeapon(bw::Vector3 targetPosition, WeaponController* weapon) {
    bw::Coroutines::StartGlobal(Swing(this, weapon, targetPosition));
}

bw::Task<> MeleeWeaponController::Swing(bw::Ref<MeleeWeaponController> self,
                                        bw::Ref<WeaponController> credited, bw::Vector3 target) {
    MeleeWeaponController* melee = self.Get();
    if (!melee || !PlayerController::Instance()) co_return;
    // One roll covers the whole swing: its hits are all critical or all normal.
    const bool critical = melee->RollCritical();
    PlayAt(melee->swingSoundEventReference, melee->transform()->Position());
    co_await bw::Seconds(kSwingDelay);
    // The player may have died or the weapon been sold while the blade was up.
    melee = self.Get();
    if (!melee || !PlayerController::Instance()) co_return;
    melee->Land(credited.Get(), target, critical);
}

// The sphere is centred on `from` with half of `reach` as its radius: a DamageRange of 6 meets
// colliders within 3 units of the player.
std::vector<bw::Collider*> MeleeWeaponController::SwingTargets(bw::Vector3 from, bw::Vector3 forward,
                                                               float reach, int* overlapping) {
    // Sight volumes and loot spheres are triggers on the same bodies; they are not what the blade meets.
    std::vector<bw::Collider*> found =
        bw::Physics::OverlapSphere(from, reach * 0.5f, kEnemyMask, bw::QueryTriggerInteraction::Ignore);
    // Counted before the filters below, so dead enemies, those behind and extra colliders of one
    // body are included.
    if (overlapping) *overlapping = static_cast<int>(found.size());
    const bw::Vector3 ahead(forward.x, 0, forward.z);
    std::vector<bw::Collider*> hits;
    std::vector<const HealthController*> struck;
    for (bw::Collider* c : found) {
        Zombies::TargetableEnemyController* enemy = EnemyOf(*c);
        HealthController* health = enemy ? enemy->HealthController() : nullptr;
        if (!health || health->Health() <= 0) continue;
        const bw::Vector3 offset = c->transform()->Position() - from;
        // Only the sign matters, so `ahead` needs no normalising; a body exactly to the side gives
        // 0 and is struck. This test comes before the duplicate test, so a body with one collider
        // behind and one in front is still hit through the front one.
        if (bw::Vector3::Dot(bw::Vector3(offset.x, 0, offset.z), ahead) < 0) continue;
        // A body with several colliders is struck once per swing.
        if (std::find(struck.begin(), struck.end(), health) != struck.end()) continue;
        struck.push_back(health);
        hits.push_back(c);
    }
    return hits;
}

void MeleeWeaponController::Land(WeaponController* credited, bw::Vector3 target, bool critical) {
    // Swing checked the player right before the call, with no wait in between, so this is not
    // null.
    PlayerController* player = PlayerController::Instance();
    const bw::Vector3 from = player->transform()->Position();
    int overlapping = 0;
    std::vector<bw::Collider*> hits =
        SwingTargets(from, player->transform()->Forward(), DamageRange, &overlapping);
    PlayAt(throwSoundEventReference, transform()->Position());
    if (auto* camera = Managers::CameraControl::Instance()) camera->PlayFeedback(overlapping > 1);
    bw::Vector3 push = target - from;
    // One push for all bodies hit, along the line from the player to the aimed point. A target at
    // (3, 0, 4) from the player gives (6, 0, 8), and (6, 5, 8) with the lift added; a target on
    // the player leaves only the lift.
    push = push.Magnitude() > 1e-5f ? push.Normalized() * 10.0f : bw::Vector3();
    push += bw::Vector3::Up() * 5.0f;
    // Hold the bodies weakly: a hit can kill, and a kill's effects can remove what comes next.
    std::vector<bw::Ref<Zombies::TargetableEnemyController>> enemies;
    for (bw::Collider* c : hits) enemies.emplace_back(EnemyOf(*c));
    for (auto& ref : enemies) {
        Zombies::TargetableEnemyController* enemy = ref.Get();
        HealthController* health = enemy ? enemy->HealthController() : nullptr;
        // Checked again because an earlier hit in this loop may have killed this enemy too.
        if (!health || health->Health() <= 0) continue;
        bw::Transform* aimTransform = enemy->BulletTargetTransform();
        const bw::Vector3 aim = aimTransform ? aimTransform->Position() : enemy->transform()->Position();
        SpawnEffect(impactPrefab, aim);
        SpawnEffect(sliceSpawnPrefab, transform()->Position());
        // Set before the hit, so the credit is in place if HurtThis kills.
        health->SetLastDamagerWeapon(credited);
        // Worked out per enemy, so the extra critical power from armor is drawn anew for each of
        // them.
        const float damage = CriticalDamage(critical);
        health->HurtThis(
            -damage, aim, push,
            critical ? HealthController::DamageType::Critical : HealthController::DamageType::Base, true);
        Managers::HapticManager::PlayHaptic(Managers::HapticManager::HapticType::HitMelee);
    }
}

}  // namespace Brackwater::Player
