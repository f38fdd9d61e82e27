#pragma once
#include <DetourTileCache.h>

#include "engine/core/Component.h"
#include "engine/nav/NavMeshData.h"

namespace bw {

class NavSystem;

// Cuts its shape (grown by the agent radius) out of the navigation mesh while it is active and enabled:
// doors, breakable platforms, crates. Moving it re-cuts the mesh once it has moved `moveThreshold`. Agents
// whose path crosses the new hole search again on their own. Carving takes effect in the frame's navigation
// step (after Update), rebuilding only the tiles the shape touches.
class NavMeshObstacle final : public Component {
public:
    enum class Shape { Box, Cylinder };

    Shape shape = Shape::Box;
    Vector3 center;                  // local
    Vector3 size{1.0f, 1.0f, 1.0f};  // box, local
    float radius = 0.5f;             // cylinder, local
    float height = 2.0f;             // cylinder, local
    float moveThreshold = 0.1f;      // metres

    // Whether the shape is cut into the live mesh.
    bool IsCarving() const { return ref_ != 0; }

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    void Refresh(NavMeshData& data, NavSystem& system);
    void ForgetCarve() {
        ref_ = 0;
        refused_ = false;
    }
    void RetryIfRefused() { refused_ = false; }
    NavObstacleShape WorldShape(const NavMeshBuildSettings& settings) const;
    bool MovedSinceCarve() const;

    dtObstacleRef ref_ = 0;
    bool registered_ = false;
    bool refused_ = false;   // the tile cache was full: tried again once another obstacle leaves
    bool reported_ = false;  // the refusal was logged
    std::uint64_t carvedStamp_ = 0;
    Vector3 carvedPosition_;
    Quaternion carvedRotation_;
    Vector3 carvedScale_;
};

}  // namespace bw
