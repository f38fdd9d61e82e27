#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Brackwater::Player::Tutorial {

// Scene data for a guide: puts the tutorial target on `target` into the player's queue once the scene
// starts.
class QueuedTutorialTarget : public bw::Component {
public:
    bw::Ref<bw::GameObject> target;
    int arrowType = 0;  // PlayerTutorialController::TutorialDetail::ArrowType
    float minYPosition = -std::numeric_limits<float>::infinity();

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
};

}  // namespace Brackwater::Player::Tutorial
