#include "game/combat/projectiles/ExplosionController.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/HealthController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/projectiles/TargetLookup.h"
#include "game/combat/weapons/WeaponController.h"
#include "game/items/ArmorInventoryManager.h"

BW_COMPONENT_NAMED(Brackwater::Player::ExplosionController, ExplosionController);

namespace Brackwater::Player {

void ExplosionController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "initializeOnEnable", initializeOnEnable);
    bw::Field(v, "initializeDamage", initializeDamage);
    bw::Field(v, "isInitializtionCrit", isInitializtionCrit);
    bw::Field(v, "unlimitedDamage", unlimitedDamage);
    bw::Field(v, "targetPlayer", targetPlayer);
    bw::Field(v, "targetBosses", targetBosses);
}

void ExplosionController::OnEnable() {
    auto* armor = Managers::ArmorInventoryManager::Instance();
    const int level =
        armor ? armor->GetPremiumStatLevel(GeneralGameplay::PremiumArmorStat::Stat::BigExplode) : 0;
    if (level >= 1 && level <= 3 && bw::Random::Value() < 0.1f * static_cast<float>(level))
        transform()->SetLocalScale(transform()->LocalScale() * 1.25f);
    if (initializeOnEnable) Initialize(initializeDamage, isInitializtionCrit, nullptr);
}

void ExplosionController::Initialize(float damage, bool isCrit, WeaponController* weapon) {
    isCrit_ = isCrit;
    damage_ = unlimitedDamage ? std::numeric_limits<float>::infinity() : damage;
    isDamaging_ = true;
    if (!weapon_.Get()) weapon_ = weapon;
    StartCoroutine(Life());
}

bw::Task<> ExplosionController::Life() {
    for (int i = 0; i < kDamagingSteps; ++i) co_await bw::NextFixedStep();
    isDamaging_ = false;
    co_await bw::Seconds(kLingerSeconds);
    bw::Object::Destroy(gameObject());
}

void ExplosionController::OnTriggerEnter(bw::Collider& other) {
    if (!isDamaging_) return;
    bw::Rigidbody* body = other.AttachedRigidbody();
    HealthController* health = nullptr;
    float push = 10.0f;
    if (targetPlayer) {
        auto* player = body ? body->gameObject()->GetComponent<PlayerController>() : nullptr;
        health = player ? player->PlayerHealthController() : nullptr;
        push = 2.0f;
    } else {
        health = TargetLookup::EnemyHealth(body);
        if (health && !targetBosses && TargetLookup::IsBoss(body)) return;
    }
    if (!health) return;
    for (auto& r : ignoreHealth_)
        if (r.Get() == health) return;
    ignoreHealth_.emplace_back(health);
    if (!targetPlayer)
        if (WeaponController* w = weapon_.Get()) health->SetLastDamagerWeapon(w);
    const bw::Vector3 at = transform()->Position();
    bw::Vector3 d = health->transform()->Position() - at;
    d = d.Normalized();
    health->HurtThis(-damage_, at, bw::Vector3(push * d.x, push, push * d.z),
                     isCrit_ ? HealthController::DamageType::Critical : HealthController::DamageType::Base,
                     true);
}

}  // namespace Brackwater::Player
