/*
 * Registers three clip events on the model and passes each to the part that handles it: two to
 * ZombieAnimationController and one to ZombieCombatController beside it.
 */
#include "game/world/zombies/ZombieAnimationEventRelay.h"

#include "engine/core/GameObject.h"
#include "game/world/zombies/ZombieAnimationController.h"
#include "game/world/zombies/ZombieCombatController.h"

namespace Brackwater::Zombies {

void ZombieAnimationEventRelay::Bind(ZombieAnimationController* animation) {
    animation_ = animation;
    RegisterAnimationEvent(ZombieAnimationController::kSwingEvent, [this] {
        // Checked on each event, since a model detached at death can outlive the root.
        if (auto* a = animation_.Get()) a->OnSwingAnimationCompleted();
    });
    RegisterAnimationEvent(ZombieAnimationController::kExitGroundEvent, [this] {
        if (auto* a = animation_.Get()) a->OnExitGroundCompleted();
    });
    RegisterAnimationEvent(ZombieAnimationController::kAttackFinishedEvent, [this] {
        auto* a = animation_.Get();
        if (auto* combat = a ? a->GetComponent<ZombieCombatController>() : nullptr) combat->AttackFinished();
    });
}

}  // namespace Brackwater::Zombies
