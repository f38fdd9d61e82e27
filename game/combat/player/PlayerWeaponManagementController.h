#pragma once
#include "engine/core/Component.h"

namespace Brackwater::Player {

// The player's weapon belt.
class PlayerWeaponManagementController : public bw::Component {
public:
    // Only a level has something to do here: in the hub the part removes itself on its first frame.
    void Start() override;
};

}  // namespace Brackwater::Player
