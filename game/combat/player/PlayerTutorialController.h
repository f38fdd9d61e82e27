#pragma once
#include "engine/core/Component.h"

namespace Brackwater::Player::Tutorial {

// The player's queue of tutorial targets.
class PlayerTutorialController : public bw::Component {
public:
};

}  // namespace Brackwater::Player::Tutorial
