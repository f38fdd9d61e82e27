/*
 * Moves its object in LateUpdate to the tracked position plus the offset; without a tracked object
 * it stays put or is deactivated.
 */
#include "game/core/TrackGameObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

BW_COMPONENT(TrackGameObject);

void TrackGameObject::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "trackedObject", trackedObject);
    bw::Field(v, "offset", offset);
    bw::Field(v, "childObject", childObject);
    bw::Field(v, "destroyWithParent", destroyWithParent);
}

void TrackGameObject::LateUpdate() {
    bw::Transform* tracked = trackedObject.Get();
    if (!tracked) {
        // Only deactivated: whoever owns the follower may still reuse it.
        if (destroyWithParent) gameObject()->SetActive(false);
        return;
    }
    bw::Vector3 p = tracked->Position() + offset;
    // The child's position is added whole: tracked x 1, offset x 2 and child x 3 give 6.
    if (bw::Transform* child = childObject.Get()) p = p + child->Position();
    transform()->SetPosition(p);
}
