#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace bw {
class Transform;
}

// Keeps its object at a fixed offset from another (plus a child point's position when one is set).
class TrackGameObject : public bw::Component {
public:
    bw::Ref<bw::Transform> trackedObject;
    bw::Vector3 offset{};
    bw::Ref<bw::Transform> childObject;
    bool destroyWithParent = false;

    void Reflect(bw::FieldVisitor& v) override;
    void LateUpdate() override;
};
