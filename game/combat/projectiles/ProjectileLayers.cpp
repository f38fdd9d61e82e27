/*
 * Switches off collisions between the listed layer pairs as the component wakes.
 */
#include "game/combat/projectiles/ProjectileLayers.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

BW_COMPONENT_NAMED(Brackwater::Player::ProjectileLayers, ProjectileLayers);

namespace Brackwater::Player {

void ProjectileLayers::Awake() {
    for (const LayerPair& p : ignoredPairs) {
        // Physics has 32 layers, numbered 0 to 31. A bad pair is logged and skipped, so the
        // remaining pairs still take effect.
        if (p.a < 0 || p.a > 31 || p.b < 0 || p.b > 31) {
            bw::Log::Error("ProjectileLayers: layer pair (" + std::to_string(p.a) + ", " +
                           std::to_string(p.b) + ") is outside 0..31; skipped");
            continue;
        }
        bw::Physics::IgnoreLayerCollision(p.a, p.b, true);
    }
}

}  // namespace Brackwater::Player
