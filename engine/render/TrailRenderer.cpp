/*
 * Records where an object has been as a list of aging points, oldest first, while the component is
 * registered in the enabled set. LateUpdate ages and drops points before it may add one, so a new
 * point starts its frame at age 0.
 */
#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledSet.h"

namespace bw {

BW_COMPONENT(TrailRenderer);

void TrailRenderer::Reflect(FieldVisitor& v) {
    Field(v, "time", time);
    Field(v, "startWidth", startWidth);
    Field(v, "endWidth", endWidth);
    Field(v, "startColor", startColor);
    Field(v, "endColor", endColor);
    Field(v, "minVertexDistance", minVertexDistance);
    Field(v, "emitting", emitting);
    Field(v, "autodestruct", autodestruct);
}

void TrailRenderer::OnEnable() {
    EnabledSet<TrailRenderer>::Add(this);
}
void TrailRenderer::OnDisable() {
    EnabledSet<TrailRenderer>::Remove(this);
}

void TrailRenderer::LateUpdate() {
    float dt = Time::DeltaTime();
    for (Point& p : points_) p.age += dt;
    points_.erase(
        std::remove_if(points_.begin(), points_.end(), [this](const Point& p) { return p.age >= time; }),
        points_.end());
    if (emitting) {
        Vector3 here = transform()->Position();
        // The newest point is last, so spacing is measured from it: at 0.04 units a frame and a
        // spacing of 0.1, a point is added on the third frame.
        if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance)
            points_.push_back({here, 0.0f});
    }
    if (autodestruct && !emitting && points_.empty()) Object::Destroy(gameObject());
}

void TrailRenderer::Detach() {
    transform()->SetParent(nullptr, true);
    emitting = false;
    autodestruct = true;
}

}  // namespace bw
