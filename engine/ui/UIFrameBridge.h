#pragma once
#include <vector>

#include "engine/core/Event.h"

namespace bw {

// Feeds the frame's touches to the UI's event system and gives world-space canvases the main camera's
// view-projection, so health bars follow the 3D scene. One per run; keep the subscriptions alive.
class UIFrameBridge {
public:
    [[nodiscard]] static std::vector<Subscription> Attach();
};

}  // namespace bw
