#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace bw {

struct NavMeshHit {
    Vector3 position;
    Vector3 normal;  // the edge's outward normal for rays, up for sampled points
    float distance = 0.0f;
    bool hit = false;
};

enum class NavMeshPathStatus { Complete, Partial, Invalid };

struct NavMeshPath {
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::Invalid;
    float Length() const;
};

// Queries on the live navigation mesh. Each logs an error and fails when no mesh is baked.
class NavMesh {
public:
    static bool IsBaked();
    // The mesh point nearest `source` within `maxDistance`.
    static bool SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance);
    // The corners from `from` (which must be on the mesh) toward `to` (taken to its nearest mesh point).
    // Complete when the path reaches that point, Partial when it ends as close as the mesh allows.
    static bool CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path);
    // Walks the mesh surface from `source` toward `target`: true when an edge stops it (hit at the edge),
    // false when the target is reached (hit at the target).
    static bool Raycast(Vector3 source, Vector3 target, NavMeshHit& hit);
    // Full path searches agents have started since the mesh was baked (profiling).
    static std::uint64_t PathRequestCount();
};

}  // namespace bw
