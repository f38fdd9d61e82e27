/*
 * Turns trigger contacts into damage ticks. OnTriggerStay passes each collider to OnContact, which
 * resolves it to an enemy's or the player's health as `targetType` allows, asks TakeTick whether
 * that victim is due, and then applies a capped hit, a push and damage over time. The timing is
 * kept per victim in `allDamages`, so victims tick independently of each other. The looping sound
 * is separate and follows enabling and disabling.
 */
#include "game/combat/weapons/ChanneledDamager.h"

#include <algorithm>

#include "engine/audio/SoundEmitter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/HealthController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerHealthController.h"
#include "game/core/AudioManager.h"
#include "game/world/zombies/TargetableEnemyController.h"

BW_COMPONENT_NAMED(Brackwater::GeneralGameplay::ChanneledDamager, ChanneledDamager);

namespace Brackwater::GeneralGameplay {

void ChanneledDamager::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "damage", damage);
    bw::Field(v, "damageOverTime", damageOverTime);
    bw::Field(v, "pushMultiplier", pushMultiplier);
    bw::Field(v, "isSuctionForce", isSuctionForce);
    bw::ReferenceField(v, "shootingSoundEventReference", shootingSoundEventReference,
                       bw::ReferenceKind::SoundEvent);
    // The enum passes through the visitor as an int; the clamp keeps it a named value, so a 7
    // becomes 2, Both.
    int type = static_cast<int>(targetType);
    bw::Field(v, "targetType", type);
    targetType = static_cast<TargetType>(std::clamp(type, 0, 2));
    bw::Field(v, "playerDamage", playerDamage);
}

void ChanneledDamager::SetDamage(float newDamage, float newDamageOverTime,
                                 Brackwater::Player::WeaponController* newWeapon) {
    damage = newDamage;
    damageOverTime = newDamageOverTime;
    weapon = newWeapon;
}

void ChanneledDamager::OnEnable() {
    if (shootingSoundEventReference.empty()) return;
    // The emitter is made on the first enable that finds an AudioManager and is reused afterwards.
    if (!eventEmitter) {
        if (auto* audio = Managers::AudioManager::Instance())
            eventEmitter = audio->InitializeEventEmitter(shootingSoundEventReference, gameObject());
    }
    if (bw::SoundEmitter* e = eventEmitter.Get()) e->Play();
}

void ChanneledDamager::OnDisable() {
    if (bw::SoundEmitter* e = eventEmitter.Get()) e->Stop();
}

void ChanneledDamager::OnTriggerStay(bw::Collider& other) {
    OnContact(other);
}

// Records are keyed by health, so a victim with several colliders inside shares one tick. After
// damage at 1.00 s a contact at 1.06 is refused and one at 1.12 accepted; the next tick then
// counts from 1.12, not from 1.10.
bool ChanneledDamager::TakeTick(::HealthController* victim, float now) {
    for (EnemyDamage& record : allDamages) {
        if (record.Health() != victim) continue;
        record.LastHitTime = now;
        if (now < record.Time + kTickSeconds) return false;
        record.Time = now;
        return true;
    }
    // A victim without a record is hurt on its first contact, with no delay.
    EnemyDamage record;
    record.health = victim;
    record.Time = record.LastHitTime = now;
    allDamages.push_back(record);
    return true;
}

void ChanneledDamager::OnContact(bw::Collider& other) {
    // The player's loot sphere and sight volumes are triggers; only bodies take damage.
    if (other.IsTrigger()) return;
    bw::Rigidbody* body = other.AttachedRigidbody();
    if (!body) return;
    const float now = bw::Time::TimeSinceStart();
    ::HealthController* victim = nullptr;
    float amount = damage;
    bool victimIsPlayer = false;

    if (targetType == TargetType::Enemy || targetType == TargetType::Both) {
        if (auto* enemy =
                body->gameObject()->GetComponent<Brackwater::Zombies::TargetableEnemyController>()) {
            ::HealthController* health = enemy->HealthController();
            // A refused tick ends the whole contact, so push and damage over time keep the same
            // rhythm as the hit.
            if (health && !TakeTick(health, now)) return;
            victim = health;
        }
    }
    if (targetType == TargetType::Player || targetType == TargetType::Both) {
        if (auto* player = body->gameObject()->GetComponent<Brackwater::Player::PlayerController>()) {
            ::HealthController* health = player->PlayerHealthController();
            if (health && !TakeTick(health, now)) return;
            if (health) {
                victim = health;
                amount = playerDamage;
                victimIsPlayer = true;
            }
        }
    }
    if (!victim) return;

    // The weapon's charms and kill count belong to enemies it hurts, never to the player.
    Brackwater::Player::WeaponController* credited = victimIsPlayer ? nullptr : weapon.Get();
    // Recorded before the hit, so that a killing blow already finds its weapon.
    if (credited) victim->SetLastDamagerWeapon(credited);

    const bw::Vector3 here = transform()->Position();
    bw::Vector3 point;
    bw::Vector3 push;
    if (isSuctionForce) {
        point = victim->transform()->Position();
        // Points from the victim to this object and is not normalized, so the pull is stronger the
        // farther away the victim is.
        push = (here - point) * 4.0f;
    } else {
        point = here;
        push = transform()->Forward() * 4.0f * pushMultiplier;
    }
    push = push * pushMultiplier;
    // One hit takes at most a fifth of the maximum health: 30 against a maximum of 100 becomes 20.
    // The damage over time below is not capped here.
    const float hit = std::min(amount, kMaxShareOfMaxHealth * victim->MaxHealth());
    // The hit may destroy the victim, so the pointer is fetched again through a Ref before it is
    // used.
    bw::Ref<::HealthController> alive = victim;
    victim->HurtThis(-hit, point, push, ::HealthController::DamageType::Base, false);
    if (::HealthController* still = alive.Get()) still->AddDOT(damageOverTime, credited, nullptr);
}

}  // namespace Brackwater::GeneralGameplay
