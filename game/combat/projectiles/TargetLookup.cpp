/*
 * Answers questions about a physics body by looking for enemy components on the game object that
 * carries it; a null body counts as no enemy.
 */
#include "game/combat/projectiles/TargetLookup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/EnemyHealthController.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieController.h"
#include "game/world/zombies/ZombieManager.h"

namespace Brackwater::Player {
namespace {
Zombies::TargetableEnemyController* EnemyOf(const bw::Rigidbody* body) {
    return body ? body->gameObject()->GetComponent<Zombies::TargetableEnemyController>() : nullptr;
}
}  // namespace

bool TargetLookup::IsEnemy(const bw::Rigidbody* body) {
    return EnemyOf(body) != nullptr;
}

HealthController* TargetLookup::EnemyHealth(const bw::Rigidbody* body) {
    auto* enemy = EnemyOf(body);
    return enemy ? enemy->HealthController() : nullptr;
}

bool TargetLookup::IsBoss(const bw::Rigidbody* body) {
    auto* zombie = body ? body->gameObject()->GetComponent<Zombies::ZombieController>() : nullptr;
    return zombie && zombie->IsBoss();
}

// `toEnemy` is written only when the result is true; otherwise the caller's value stays as it was.
bool TargetLookup::NearestOtherEnemy(bw::Vector3 from, float radius, const HealthController* exclude,
                                     bw::Vector3& toEnemy) {
    auto* registry = Managers::ZombieManager::Instance();
    if (!registry) return false;
    // The first match wins, so it is the nearest one only as long as the registry lists enemies by
    // distance.
    for (auto* enemy : registry->GetZombiesInRadius(from, radius, true)) {
        // A null `exclude` also skips enemies without a health controller, since both pointers are
        // then null.
        if (static_cast<const HealthController*>(enemy->HealthController()) == exclude) continue;
        toEnemy = enemy->transform()->Position() - from;
        return true;
    }
    return false;
}

}  // namespace Brackwater::Player
