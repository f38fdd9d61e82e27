/*
 * Turns a component's shape and transform into a world-space carving shape and keeps the matching
 * hole in the mesh current. OnEnable and OnDisable register with NavSystem; Refresh does the
 * carving, asking MovedSinceCarve whether the existing hole is still good enough and WorldShape
 * for the new one. A non-zero ref_ means a hole has been requested, and the carved pose fields
 * describe the transform it was requested with.
 */
#include "engine/nav/NavMeshObstacle.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"

namespace bw {
BW_COMPONENT(NavMeshObstacle);

namespace {
constexpr float kCarveAngleDegrees = 1.0f;
}

void NavMeshObstacle::Reflect(FieldVisitor& v) {
    Field(v, "shape", shape);
    Field(v, "center", center);
    Field(v, "size", size);
    Field(v, "radius", radius);
    Field(v, "height", height);
    Field(v, "moveThreshold", moveThreshold);
}

void NavMeshObstacle::OnEnable() {
    NavSystem::Acquire().AddObstacle(*this);
    registered_ = true;
}

void NavMeshObstacle::OnDisable() {
    NavSystem* sys = NavSystem::Instance();
    if (!sys || !registered_) return;
    registered_ = false;
    // The ref is handed over before it is zeroed; the other order would lose the handle and leave
    // the hole in the mesh.
    sys->QueueObstacleRemoval(ref_);
    ref_ = 0;
    sys->RemoveObstacle(*this);
}

NavObstacleShape NavMeshObstacle::WorldShape(const NavMeshBuildSettings& settings) const {
    const Transform* t = transform();
    const Vector3 scale = t->LossyScale();
    const Vector3 absScale{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const Quaternion rot = t->Rotation();
    const Vector3 c = t->TransformPoint(center);
    // Agents walk with their centre on the mesh: the hole is grown by their radius so bodies clear the shape.
    const float grow = settings.agentRadius;
    // Every shape is extended downward by the climb height with its top unchanged, so a floor
    // slightly below the shape is still cut.
    const float below = settings.agentClimb;
    NavObstacleShape s;
    if (shape == Shape::Cylinder) {
        const float h = std::fabs(height) * absScale.y;
        s.kind = NavObstacleShape::Kind::Cylinder;
        // The component's centre is the middle, but the carving shape wants the bottom. With c.y
        // 1, h 2 and climb 0.4, the bottom is -0.4 and the height 2.4, so the top stays at 2.
        s.center = Vector3{c.x, c.y - h * 0.5f - below, c.z};
        // A cylinder stays upright and round: rotation is ignored and the wider horizontal scale
        // wins.
        s.radius = std::fabs(radius) * std::fmax(absScale.x, absScale.z) + grow;
        s.height = h + below;
        return s;
    }
    const Vector3 half =
        Vector3::Scale(Vector3{std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}, absScale) * 0.5f;
    const Vector3 up = rot * Vector3::Up();
    // Allows about 2.5 degrees of tilt. The absolute value lets an upside-down box through as
    // well, since it fills the same space.
    if (std::fabs(up.y) > 0.999f) {
        // Turned about the vertical only: the tile cache cuts the turned box exactly.
        const Vector3 f = rot * Vector3::Forward();
        s.kind = NavObstacleShape::Kind::OrientedBox;
        // Lowering the centre by half the climb and growing the half height by as much moves only
        // the bottom face.
        s.center = Vector3{c.x, c.y - below * 0.5f, c.z};
        s.halfExtents = Vector3{half.x + grow, half.y + below * 0.5f, half.z + grow};
        s.yawRadians = std::atan2(f.x, f.z);
        return s;
    }
    // Tilted: cut the upright box around its corners.
    Vector3 extent;
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the signs, so i = 5 is (+x, -y, +z). A unit half cube
        // rolled 45 degrees about z ends with an extent of about (1.41, 1.41, 1).
        const Vector3 corner{(i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                             (i & 4) ? half.z : -half.z};
        const Vector3 w = rot * corner;
        extent = Vector3::Max(extent, Vector3{std::fabs(w.x), std::fabs(w.y), std::fabs(w.z)});
    }
    s.kind = NavObstacleShape::Kind::Box;
    s.center = Vector3{c.x, c.y - below * 0.5f, c.z};
    s.halfExtents = Vector3{extent.x + grow, extent.y + below * 0.5f, extent.z + grow};
    return s;
}

bool NavMeshObstacle::MovedSinceCarve() const {
    const Transform* t = transform();
    // An unchanged stamp skips the comparisons. Otherwise the pose is measured against the last
    // carve, not the last frame, so slow drift adds up: at 0.03 a frame and a threshold of 0.1,
    // the fourth frame re-cuts.
    if (t->ChangeStamp() == carvedStamp_) return false;
    return Vector3::Distance(t->Position(), carvedPosition_) >= moveThreshold ||
           Quaternion::Angle(t->Rotation(), carvedRotation_) >= kCarveAngleDegrees ||
           Vector3::Distance(t->LossyScale(), carvedScale_) > 1e-3f;
}

void NavMeshObstacle::Refresh(NavMeshData& data, NavSystem& system) {
    if (refused_) return;
    if (ref_ != 0) {
        if (!MovedSinceCarve()) return;
        system.QueueObstacleRemoval(ref_);
        // Cleared before the add, so if the queue turns out full, the next call goes straight to
        // adding and does not queue the old hole's removal twice.
        ref_ = 0;
    }
    dtObstacleRef ref = 0;
    switch (data.AddObstacle(WorldShape(data.Settings()), ref)) {
        case NavMeshData::ObstacleStatus::Added: {
            const Transform* t = transform();
            ref_ = ref;
            carvedStamp_ = t->ChangeStamp();
            carvedPosition_ = t->Position();
            carvedRotation_ = t->Rotation();
            carvedScale_ = t->LossyScale();
            break;
        }
        case NavMeshData::ObstacleStatus::QueueFull:
            break;  // tried again next frame
        case NavMeshData::ObstacleStatus::Failed:
            // Blocks further attempts until RetryIfRefused or ForgetCarve clears it. Neither
            // clears reported_, so later refusals stay silent.
            refused_ = true;
            if (!reported_)
                Log::Error("NavMeshObstacle '" + gameObject()->Name() +
                           "': the navigation mesh cannot take more obstacles; it does not carve");
            reported_ = true;
            break;
    }
}

}  // namespace bw
