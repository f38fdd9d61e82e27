#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Brackwater::Player {

// The player's model and animation. So far: the run blend and the water switch that the locomotion uses.
class PlayerAnimationController : public bw::Component {
public:
    static constexpr float kWaterReentryDelay = 0.5f;

    bw::Event<float> OnMovmentAmountChanged;

    // The run blend ("Right", "Forward"), from the locomotion each physics step.
    void SetMovement(float percentMovementRightSpeed01, float percentMovementForwardSpeed01);
    void SetSwimmingStatus(bool status);
    void LeaveWater();

    float MovementRight() const { return right_; }
    float MovementForward() const { return forward_; }

    void Update() override;

private:
    float right_ = 0, forward_ = 0;
    bool swimming_ = false;
    float delayReactivateWater_ = 0;
};

}  // namespace Brackwater::Player
