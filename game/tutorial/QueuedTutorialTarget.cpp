/*
 * Hands one tutorial target, chosen in scene data, to the player's tutorial queue when the
 * component starts. Start first finds the target, then the player's tutorial controller, then
 * checks the arrow type; a failure at any of these logs an error naming this object and queues
 * nothing.
 */
#include "game/tutorial/QueuedTutorialTarget.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerTutorialController.h"

namespace Brackwater::Player::Tutorial {

BW_COMPONENT_NAMED(Brackwater::Player::Tutorial::QueuedTutorialTarget, QueuedTutorialTarget);

void QueuedTutorialTarget::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "target", target);
    bw::Field(v, "arrowType", arrowType);
    bw::Field(v, "minYPosition", minYPosition);
}

void QueuedTutorialTarget::Start() {
    ITutorialTarget* found = nullptr;
    // The interface is not a component type, so each component is tested by cast and the first
    // match wins. With no object set, found stays null and the error below is logged.
    if (bw::GameObject* go = target.Get())
        for (const auto& c : go->Components())
            if ((found = dynamic_cast<ITutorialTarget*>(c.get()))) break;
    if (!found) {
        bw::Log::Error("QueuedTutorialTarget '" + gameObject()->Name() +
                       "': no tutorial target on its target");
        return;
    }
    PlayerController* player = PlayerController::Instance();
    PlayerTutorialController* tutorial = player ? player->PlayerTutorialController() : nullptr;
    if (!tutorial) {
        bw::Log::Error("QueuedTutorialTarget '" + gameObject()->Name() + "': no player tutorial to queue in");
        return;
    }
    // The number comes from scene data and is cast to an enum below, so a value such as 2 must
    // stop here.
    if (arrowType != 0 && arrowType != 1) {
        bw::Log::Error("QueuedTutorialTarget '" + gameObject()->Name() + "': arrowType " +
                       std::to_string(arrowType) + " is neither 0 (gold) nor 1 (white)");
        return;
    }
    tutorial->EnqueueTutorialTarget(found, {}, {}, minYPosition, false, {},
                                    static_cast<PlayerTutorialController::ArrowType>(arrowType));
}

}  // namespace Brackwater::Player::Tutorial
