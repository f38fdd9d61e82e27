/*
 * Arms a blast, hurts bodies that enter its trigger while it is armed, and then removes it. Arming
 * comes from OnEnable, from the creator's call to Initialize, or from both in turn; the first
 * arming starts the Life coroutine, which closes the damage window and later destroys the object.
 * OnTriggerEnter does the harm, and ignoreHealth_ makes sure no target suffers twice, even across
 * a second arming.
 */
#include "game/combat/projectiles/ExplosionController.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/HealthController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerHealthController.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieController.h"

BW_COMPONENT(ExplosionController);

using Brackwater::Managers::ArmorInventoryManager;

void ExplosionController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "initializeOnEnable", initializeOnEnable);
    bw::Field(v, "initializeDamage", initializeDamage);
    bw::Field(v, "isInitializtionCrit", isInitializtionCrit);
    bw::Field(v, "unlimitedDamage", unlimitedDamage);
    bw::Field(v, "targetPlayer", targetPlayer);
    bw::Field(v, "targetBosses", targetBosses);
}

void ExplosionController::OnEnable() {
    // The perk enlarges before the creator sets its own scale, so only unscaled blasts keep it.
    if (ArmorInventoryManager* armor = ArmorInventoryManager::Instance()) {
        int level = armor->GetPremiumStatLevel(ArmorInventoryManager::PremiumArmorStat::Stat::BigExplode);
        // Levels 1, 2 and 3 give a chance of 10, 20 and 30 percent; any other level gives none.
        if (level >= 1 && level <= 3 && bw::Random::Value() < 0.1f * static_cast<float>(level))
            transform()->SetLocalScale(transform()->LocalScale() * kBigScale);
    }
    // There is no weapon to credit here; a later Initialize by the creator can still supply one.
    if (initializeOnEnable) Initialize(initializeDamage, isInitializtionCrit, nullptr);
}

void ExplosionController::Initialize(float damage, bool isCrit,
                                     Brackwater::Player::WeaponController* weapon) {
    isCrit_ = isCrit;
    // Infinite damage outweighs any finite health, whatever amount the caller passed.
    damage_ = unlimitedDamage ? std::numeric_limits<float>::infinity() : damage;
    isDamaging_ = true;
    // The first weapon given stays credited; a later arming only fills an empty place.
    if (!weapon_ && weapon) weapon_ = weapon;
    // A second arming re-arms the damage but keeps the one lifetime.
    if (lifeStarted_) return;
    lifeStarted_ = true;
    StartCoroutine(Life());
}

bw::Task<> ExplosionController::Life() {
    // Counted in physics steps rather than seconds, because trigger entries are reported by
    // physics and a slow frame must not shorten the window.
    for (int i = 0; i < kDamagingSteps; ++i) co_await bw::NextFixedStep();
    isDamaging_ = false;
    co_await bw::Seconds(kLingerSeconds);
    bw::Object::Destroy(gameObject());
}

bool ExplosionController::AlreadyHurt(const HealthController* health) const {
    for (const auto& h : ignoreHealth_)
        if (h.Get() == health) return true;
    return false;
}

void ExplosionController::OnTriggerEnter(bw::Collider& other) {
    if (!isDamaging_) return;
    // Loot spheres and sight volumes are triggers on the same bodies: counting them would hurt twice.
    if (other.IsTrigger()) return;
    bw::Rigidbody* body = other.AttachedRigidbody();
    if (!body) return;
    const bw::Vector3 centre = transform()->Position();
    const auto type = isCrit_ ? HealthController::DamageType::Critical : HealthController::DamageType::Base;
    // Pushes outward on the ground plane, with a fixed lift of the full scale. An offset of (3, 0,
    // 4) at scale 10 gives (6, 10, 8); a target right at the centre is only lifted, since it has
    // no direction to normalise.
    auto pushFrom = [&](bw::Vector3 target, float scale) {
        bw::Vector3 d = target - centre;
        d = d.Magnitude() > 1e-5f ? d.Normalized() : bw::Vector3{};
        return bw::Vector3{scale * d.x, scale, scale * d.z};
    };

    // A blast aimed at the player returns from this branch in every case, so it does not harm
    // enemies.
    if (targetPlayer) {
        auto* player = body->gameObject()->GetComponent<Brackwater::Player::PlayerController>();
        if (!player) return;
        HealthController* health = player->PlayerHealthController();
        if (!health || AlreadyHurt(health)) return;
        // Recorded before the damage is dealt, so another collider of the same body finds the
        // entry.
        ignoreHealth_.emplace_back(health);
        health->HurtThis(-damage_, centre, pushFrom(player->transform()->Position(), 2), type, true);
        return;
    }

    auto* enemy = body->gameObject()->GetComponent<Brackwater::Zombies::TargetableEnemyController>();
    if (!enemy) return;
    HealthController* health = enemy->HealthController();
    if (!health || AlreadyHurt(health)) return;
    if (!targetBosses) {
        // Only a ZombieController can be a boss here; other enemies fail the cast and are hurt as
        // usual. A spared boss is left out of ignoreHealth_.
        auto* zombie = dynamic_cast<Brackwater::Zombies::ZombieController*>(enemy);
        if (zombie && zombie->IsBoss()) return;
    }
    ignoreHealth_.emplace_back(health);
    if (auto* w = weapon_.Get()) health->SetLastDamagerWeapon(w);
    health->HurtThis(-damage_, centre, pushFrom(enemy->transform()->Position(), 10), type, true);
}
