#pragma once
#include "engine/core/Math.h"

class HealthController;

namespace bw {
class Rigidbody;
}

namespace Brackwater::Player {

// What projectiles and blasts ask of the enemies they meet.
class TargetLookup {
public:
    // The body belongs to an enemy the player can target.
    static bool IsEnemy(const bw::Rigidbody* body);
    // That enemy's health; none for any other body.
    static HealthController* EnemyHealth(const bw::Rigidbody* body);
    // A boss zombie, which some blasts spare.
    static bool IsBoss(const bw::Rigidbody* body);
    // The nearest registered enemy within `radius` whose health is not `exclude`: the vector to its root.
    static bool NearestOtherEnemy(bw::Vector3 from, float radius, const HealthController* exclude,
                                  bw::Vector3& toEnemy);
};

}  // namespace Brackwater::Player
