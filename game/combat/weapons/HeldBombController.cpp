/*
 * Throws a bomb for each shot the base class asks for. On the first frame the bomb prototype's
 * travel speed is copied into this weapon's bullet speed. DoFireWeapon then rolls the critical,
 * plays the throw sound, spawns the projectile at the hand and passes target, damage and crediting
 * weapon to the bomb, which flies on its own from there.
 */
#include "game/combat/weapons/HeldBombController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/combat/projectiles/ProjectilePrototypes.h"
#include "game/combat/projectiles/ThrowableBombController.h"
#include "game/core/AudioManager.h"

namespace Brackwater::Player {

BW_COMPONENT_NAMED(Brackwater::Player::HeldBombController, HeldBombController);

void HeldBombController::Reflect(bw::FieldVisitor& v) {
    WeaponController::Reflect(v);
    bw::Field(v, "ReloadTimer", reloadTimer_);
    bw::Field(v, "projectilePrefab", projectilePrefab);
    bw::ReferenceField(v, "throwSoundEventReference", throwSoundEventReference,
                       bw::ReferenceKind::SoundEvent);
}

void HeldBombController::OnFirstFrame() {
    WeaponController::OnFirstFrame();
    // If a link in this chain is missing, the bullet speed keeps its former value, 0 at first.
    if (bw::Template* projectile = projectilePrefab.Get())
        if (bw::GameObject* prototype = ProjectilePrototypes::Get(*projectile))
            if (auto* bomb = prototype->GetComponent<ThrowableBombController>())
                SetBulletSpeed(bomb->TravelSpeed());
}

void HeldBombController::DoFireWeapon(bw::Vector3 targetPosition, WeaponController* weapon) {
    // Rolled once and used twice below, so the damage and the critical flag given to the bomb
    // agree.
    const bool critical = RollCritical();
    const bw::Vector3 hand = transform()->Position();
    if (auto* audio = Managers::AudioManager::Instance(); audio && !throwSoundEventReference.empty())
        audio->PlayOneShot(throwSoundEventReference, hand);
    bw::Template* projectile = projectilePrefab.Get();
    bw::GameObject* shot =
        projectile ? ProjectilePrototypes::Spawn(*projectile, hand, bw::Quaternion::Identity()) : nullptr;
    auto* bomb = shot ? shot->GetComponent<ThrowableBombController>() : nullptr;
    if (!bomb) {
        bw::Log::ErrorOnce("HeldBombController no bomb " + gameObject()->Name(),
                           "HeldBombController '" + gameObject()->Name() +
                               "': projectilePrefab is missing or carries no ThrowableBombController; "
                               "it throws nothing");
        // The projectile was spawned before its component was looked up, so a copy that can't be
        // thrown has to be removed here or it would stay at the hand.
        if (shot) bw::Object::Destroy(shot);
        return;
    }
    // Spawned at the hand already; the body takes the pose before the arc starts from it.
    bomb->transform()->SetPosition(hand);
    bomb->FireThis(targetPosition, 0, CriticalDamage(critical), critical, weapon, -1, -1);
}

}  // namespace Brackwater::Player
