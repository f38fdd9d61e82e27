#pragma once
#include "engine/feedback/ShakeSink.h"

namespace bw {

// Plays the feedback library's camera shakes on the main camera's impulse source (added when missing).
class CameraShakeSink final : public ShakeSink {
public:
    void AddImpulse(Vector3 velocity, float duration) override;
};

}  // namespace bw
