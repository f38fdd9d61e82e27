#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Brackwater::Player::Tutorial {

// Sits under the shown target's anchor and says when that anchor goes active or inactive in the
// hierarchy, so the guide hides with its target.
class TutorialActivationTrackingAttacher : public bw::Component {
public:
    bw::Event<bool> OnActivationStatusChanged;

    void AttachToObject(bw::Transform* anchor);

    void OnEnable() override { OnActivationStatusChanged.Raise(true); }
    void OnDisable() override { OnActivationStatusChanged.Raise(false); }
};

}  // namespace Brackwater::Player::Tutorial
