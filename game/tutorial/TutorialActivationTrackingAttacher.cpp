/*
 * Moves this object under an anchor and reports whether it is then active in the hierarchy.
 */
#include "game/tutorial/TutorialActivationTrackingAttacher.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Brackwater::Player::Tutorial {

BW_COMPONENT_NAMED(Brackwater::Player::Tutorial::TutorialActivationTrackingAttacher,
                   TutorialActivationTrackingAttacher);

void TutorialActivationTrackingAttacher::AttachToObject(bw::Transform* anchor) {
    transform()->SetParent(anchor, false);
    // Attaching between two active anchors may cause no enable or disable, so the state is raised
    // here explicitly.
    OnActivationStatusChanged.Raise(gameObject()->ActiveInHierarchy());
}

}  // namespace Brackwater::Player::Tutorial
