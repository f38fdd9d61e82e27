#pragma once
#include "engine/core/Component.h"

namespace bw {

// Puts the audio system's listener on this object (the camera) late in each frame.
class AudioListener : public Component {
public:
    void LateUpdate() override;
    void OnEnable() override { LateUpdate(); }
};

}  // namespace bw
