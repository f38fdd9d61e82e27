#pragma once
#include <DetourCrowd.h>

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace bw {

class NavSystem;

// Walks its object over the navigation mesh as a member of the crowd: the crowd owns the position, plans
// along the mesh and steers around other agents; the transform follows it every frame (after Update,
// before LateUpdate). An agent that starts or is warped away from the mesh is off it (IsOnNavMesh false)
// until it is warped back or its object is moved onto the mesh.
class NavMeshAgent final : public Component {
public:
    float Speed() const { return speed_; }
    void SetSpeed(float metresPerSecond);
    float AngularSpeed() const { return angularSpeed_; }  // degrees per second
    void SetAngularSpeed(float degreesPerSecond);
    float Acceleration() const { return acceleration_; }
    void SetAcceleration(float metresPerSecondSquared);
    // The agent stops this far (along the path) from its destination.
    float StoppingDistance() const { return stoppingDistance_; }
    void SetStoppingDistance(float metres);
    float Radius() const { return radius_; }
    void SetRadius(float metres);
    float Height() const { return height_; }
    void SetHeight(float metres);
    // 0 (most important) to 99: agents with a higher number give way more when they meet.
    int AvoidancePriority() const { return avoidancePriority_; }
    void SetAvoidancePriority(int priority);
    // Slows down to arrive at the stopping point instead of braking only once there.
    bool AutoBraking() const { return autoBraking_; }
    void SetAutoBraking(bool on) { autoBraking_ = on; }
    // Whether the transform follows the agent; when off, read NextPosition and move the object yourself.
    bool UpdatePosition() const { return updatePosition_; }
    void SetUpdatePosition(bool on);
    bool UpdateRotation() const { return updateRotation_; }
    void SetUpdateRotation(bool on) { updateRotation_ = on; }
    // A stopped agent brakes and holds its place but keeps its path.
    bool IsStopped() const { return isStopped_; }
    void SetIsStopped(bool stopped) { isStopped_ = stopped; }

    // Steers to the point of the mesh nearest `target`. False (and an error) when the agent is off the mesh.
    // Called every frame with a moving target, it slides the end of the current path instead of searching
    // a new one, until the target has moved too far from where the last search aimed.
    bool SetDestination(Vector3 target);
    Vector3 Destination() const;
    bool HasPath() const;
    bool PathPending() const;
    // Along the path; infinity while the search is still running, 0 without a destination.
    float RemainingDistance() const;
    Vector3 Velocity() const;
    Vector3 DesiredVelocity() const;
    // The next corner the agent walks toward.
    Vector3 SteeringTarget() const;
    // The corners of the path from the agent's position to the destination; empty without a path.
    std::vector<Vector3> PathCorners() const;
    void ResetPath();

    // Puts the agent at the mesh point nearest `position` (dropping its path). Off the mesh it returns
    // false, logs an error, moves the object there and leaves the agent off the mesh.
    bool Warp(Vector3 position);
    bool IsOnNavMesh() const;
    // The agent's simulated position; setting it slides the agent along the mesh surface (knock-back).
    Vector3 NextPosition() const;
    void SetNextPosition(Vector3 position);

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavSystem;
    bool TryAttach(bool reportOffMesh);
    void Detach();
    void BeforeCrowdUpdate();
    void AfterCrowdUpdate(float dt);

    const dtCrowdAgent* CrowdAgent() const;
    dtCrowdAgent* EditableCrowdAgent() const;
    bool RequireOnMesh(const char* what) const;
    void Retarget(dtPolyRef ref, Vector3 target);
    void RequestPath(dtPolyRef ref, Vector3 target);
    bool SlideTarget(dtPolyRef ref, Vector3 target);
    float TopSpeed() const;
    dtCrowdAgentParams CrowdParams(float maxSpeed) const;
    float CornerDistance() const;
    void WriteTransform(Vector3 position);
    bool CheckNonNegative(float value, const char* field) const;
    void RepairFields();

    static constexpr float kDefaultSpeed = 3.5f;
    static constexpr float kDefaultAngularSpeed = 120.0f;
    static constexpr float kDefaultAcceleration = 8.0f;
    static constexpr float kDefaultRadius = 0.5f;
    static constexpr float kDefaultHeight = 2.0f;
    static constexpr int kDefaultAvoidancePriority = 50;

    float speed_ = kDefaultSpeed;
    float angularSpeed_ = kDefaultAngularSpeed;
    float acceleration_ = kDefaultAcceleration;
    float stoppingDistance_ = 0.0f;
    float radius_ = kDefaultRadius;
    float height_ = kDefaultHeight;
    int avoidancePriority_ = kDefaultAvoidancePriority;
    bool autoBraking_ = true;
    bool updatePosition_ = true;
    bool updateRotation_ = true;
    bool isStopped_ = false;

    int crowdIndex_ = -1;
    bool registered_ = false;
    bool hasDestination_ = false;
    Vector3 destination_;
    Vector3 plannedTarget_;  // where the last full search aimed
    bool deferred_ = false;  // a nearby target that waits for the running search to finish
    dtPolyRef deferredRef_ = 0;
    Vector3 deferredTarget_;
    std::uint64_t writtenStamp_ = 0;  // the transform's stamp after our last write
    std::uint64_t revision_ = 0;      // bumped whenever the path or position may have changed
    mutable std::uint64_t cornersRevision_ = ~0ull;
    mutable std::vector<Vector3> corners_;
};

}  // namespace bw
