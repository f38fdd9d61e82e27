#pragma once
#include "engine/core/Component.h"

namespace Brackwater::Player {

// The player's interaction volumes (pick-ups, zones).
class PlayerInteractionController : public bw::Component {
public:
};

}  // namespace Brackwater::Player
