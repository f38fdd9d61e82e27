/*
 * Answers one-off questions about the baked mesh with Detour queries: nearest point, path and
 * straight walk. Each query resets its output, checks that a mesh exists and that its points are
 * finite, snaps the start onto the mesh and only then runs the search. The mesh and its query
 * object come from NavSystem; nothing is kept here between calls.
 */
#include "engine/nav/NavMesh.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/nav/NavSystem.h"

namespace bw {
namespace {
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;
// How far off the mesh a path's start may be and still count as on it.
const Vector3 kStartExtents{1.0f, 2.0f, 1.0f};

NavMeshData* LiveMesh(const char* query) {
    NavSystem* sys = NavSystem::Instance();
    if (sys && sys->Data()) return sys->Data();
    Log::Error(std::string("NavMesh.") + query + ": no navigation mesh is baked");
    return nullptr;
}

bool Finite(Vector3 v, const char* query) {
    if (v.IsFinite()) return true;
    Log::Error(std::string("NavMesh.") + query + ": the point is not finite");
    return false;
}
}  // namespace

float NavMeshPath::Length() const {
    float d = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i) d += Vector3::Distance(corners[i - 1], corners[i]);
    return d;
}

bool NavMesh::IsBaked() {
    NavSystem* sys = NavSystem::Instance();
    return sys && sys->Data();
}

// Counts the searches that agents request through the crowd; CalculatePath does not add to it.
std::uint64_t NavMesh::PathRequestCount() {
    NavSystem* sys = NavSystem::Instance();
    return sys ? sys->PathRequests() : 0;
}

bool NavMesh::SamplePosition(Vector3 source, NavMeshHit& hit, float maxDistance) {
    hit = NavMeshHit{};
    NavMeshData* data = LiveMesh("SamplePosition");
    if (!data || !Finite(source, "SamplePosition")) return false;
    if (!std::isfinite(maxDistance) || maxDistance < 0.0f) {
        Log::Error("NavMesh.SamplePosition: maxDistance must be a number >= 0");
        return false;
    }
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!data->FindNearest(source, Vector3{maxDistance, maxDistance, maxDistance}, ref, nearest))
        return false;
    const float d = Vector3::Distance(source, nearest);
    // The search extents apply to each axis separately, so a point found may lie beyond the
    // radius. With maxDistance 2, an offset of 2 on both x and z is about 2.83 away and is
    // refused.
    if (d > maxDistance) return false;
    hit = NavMeshHit{nearest, Vector3::Up(), d, true};
    return true;
}

bool NavMesh::CalculatePath(Vector3 from, Vector3 to, NavMeshPath& path) {
    // Reset first, so a failed call leaves no corners and the status Invalid.
    path = NavMeshPath{};
    NavMeshData* data = LiveMesh("CalculatePath");
    if (!data || !Finite(from, "CalculatePath") || !Finite(to, "CalculatePath")) return false;
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    // The start must be close to the mesh, while the goal may be anywhere and is moved to its
    // nearest mesh point.
    if (!data->FindNearest(from, kStartExtents, startRef, start)) return false;
    if (!data->FindNearestAnywhere(to, endRef, end)) return false;
    dtNavMeshQuery* q = data->Query();
    const float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    const dtStatus st = q->findPath(startRef, endRef, s, e, &data->Filter(), polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    float goal[3] = {e[0], e[1], e[2]};
    // When Detour cannot reach the goal it still succeeds, with a path to the polygon that came
    // closest. A different last polygon or a full buffer therefore means a partial path.
    const bool complete = polys[npolys - 1] == endRef && !dtStatusDetail(st, DT_BUFFER_TOO_SMALL);
    // Ending short of the goal: stop at the point of the last polygon nearest to it.
    if (!complete) q->closestPointOnPoly(polys[npolys - 1], e, goal, nullptr);
    float verts[kMaxCorners * 3];
    int count = 0;
    // Pulls the polygon corridor tight into corner points, stored as consecutive x, y, z floats;
    // corner 2 occupies verts[6] to verts[8].
    if (dtStatusFailed(
            q->findStraightPath(s, goal, polys, npolys, verts, nullptr, nullptr, &count, kMaxCorners)))
        return false;
    for (int i = 0; i < count; ++i)
        path.corners.push_back(Vector3{verts[i * 3], verts[i * 3 + 1], verts[i * 3 + 2]});
    path.status = complete ? NavMeshPathStatus::Complete : NavMeshPathStatus::Partial;
    return true;
}

bool NavMesh::Raycast(Vector3 source, Vector3 target, NavMeshHit& hit) {
    hit = NavMeshHit{};
    NavMeshData* data = LiveMesh("Raycast");
    if (!data || !Finite(source, "Raycast") || !Finite(target, "Raycast")) return false;
    dtPolyRef startRef = 0;
    Vector3 start;
    if (!data->FindNearest(source, kStartExtents, startRef, start)) {
        // Starting off the mesh is a hit right there.
        hit = NavMeshHit{source, Vector3{}, 0.0f, true};
        return true;
    }
    float t = 0.0f;
    float n[3] = {0, 0, 0};
    const float s[3] = {start.x, start.y, start.z}, e[3] = {target.x, target.y, target.z};
    dtPolyRef visited[kMaxPathPolys];
    int nvisited = 0;
    if (dtStatusFailed(data->Query()->raycast(startRef, s, e, &data->Filter(), &t, n, visited, &nvisited,
                                              kMaxPathPolys)))
        return false;
    // t is the fraction of the way from the snapped start to the target: start x 0, target x 10
    // and t 0.25 stop the ray at x 2.5.
    const bool blocked = t <= 1.0f;  // FLT_MAX when the ray reaches the target
    Vector3 p = blocked ? Vector3::LerpUnclamped(start, target, t) : target;
    // The ray works in the ground plane, so the height of the end point is taken from the last
    // polygon visited.
    if (nvisited > 0) p.y = data->SurfaceHeight(visited[nvisited - 1], p);
    hit =
        NavMeshHit{p, blocked ? Vector3{n[0], n[1], n[2]} : Vector3{}, Vector3::Distance(start, p), blocked};
    return blocked;
}

}  // namespace bw
