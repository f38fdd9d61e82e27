/*
 * Ties a game object to one agent in the Detour crowd that NavSystem owns. Enabling registers the
 * component and tries to attach it to the mesh; each frame BeforeCrowdUpdate passes in moves made
 * by the game and the current top speed, the crowd steps, and AfterCrowdUpdate copies position and
 * facing back. Destinations go through Retarget, which bends the existing path where it can and
 * searches anew where it cannot. Two counters tie this together: writtenStamp_ tells the agent's
 * own transform writes from the game's, and revision_ marks the cached corners as stale.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavSystem.h"

namespace bw {
BW_COMPONENT(NavMeshAgent);

namespace {
// A moving target is slid along the existing path until it strays this far (or this share of the
// distance to the agent, for far agents) from where the last search aimed.
constexpr float kMinReplanDistance = 2.0f;
// For an agent 40 units from the target the limit is 10; at 4 units the share would be 1, so the
// minimum of 2 applies.
constexpr float kReplanShare = 0.25f;
// The slid end must reach the target this closely; otherwise a wall was in the way.
constexpr float kSlideTolerance = 0.05f;
// Sliding grows the corridor; past this many polygons a fresh search is cheaper to follow.
constexpr int kMaxSlideCorridor = 192;
constexpr int kMaxCorners = 256;
// Below this speed the direction of movement is too unsteady to turn the object by.
constexpr float kFacingMinSpeed = 0.05f;
// Also keeps the step length above zero for an agent of radius 0.
constexpr float kMinSlideStep = 0.25f;
constexpr float kInfinity = std::numeric_limits<float>::infinity();

Vector3 V(const float* p) {
    return {p[0], p[1], p[2]};
}

std::string Describe(Vector3 p) {
    char buf[96];
    std::snprintf(buf, sizeof(buf), "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return buf;
}

// Ignores height, so a difference in y alone does not count as a failed slide.
float HorizontalDistance(Vector3 a, Vector3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// True from the moment a target is requested until the crowd has a path for it or gives up.
bool Pending(unsigned char state) {
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}
}  // namespace

void NavMeshAgent::Reflect(FieldVisitor& v) {
    Field(v, "speed", speed_);
    Field(v, "angularSpeed", angularSpeed_);
    Field(v, "acceleration", acceleration_);
    Field(v, "stoppingDistance", stoppingDistance_);
    Field(v, "radius", radius_);
    Field(v, "height", height_);
    Field(v, "avoidancePriority", avoidancePriority_);
    Field(v, "autoBraking", autoBraking_);
    Field(v, "updatePosition", updatePosition_);
    Field(v, "updateRotation", updateRotation_);
    Field(v, "isStopped", isStopped_);
}

// ---- settings ----

bool NavMeshAgent::CheckNonNegative(float value, const char* field) const {
    // The finite test is needed besides the comparison: infinity would pass >= 0, though NaN would
    // not.
    if (std::isfinite(value) && value >= 0.0f) return true;
    Log::Error("NavMeshAgent '" + gameObject()->Name() + "': " + field + " must be a number >= 0, got " +
               std::to_string(value));
    return false;
}

// Like the other setters this only stores the value; BeforeCrowdUpdate hands the crowd its new
// limits before the next step.
void NavMeshAgent::SetSpeed(float v) {
    if (CheckNonNegative(v, "speed")) speed_ = v;
}
void NavMeshAgent::SetAngularSpeed(float v) {
    if (CheckNonNegative(v, "angularSpeed")) angularSpeed_ = v;
}
void NavMeshAgent::SetAcceleration(float v) {
    if (CheckNonNegative(v, "acceleration")) acceleration_ = v;
}
void NavMeshAgent::SetStoppingDistance(float v) {
    if (CheckNonNegative(v, "stoppingDistance")) stoppingDistance_ = v;
}
void NavMeshAgent::SetRadius(float v) {
    if (CheckNonNegative(v, "radius")) radius_ = v;
}
void NavMeshAgent::SetHeight(float v) {
    // Zero is refused here, unlike for the other sizes.
    if (!std::isfinite(v) || v <= 0.0f) {
        Log::Error("NavMeshAgent '" + gameObject()->Name() + "': height must be a number > 0, got " +
                   std::to_string(v));
        return;
    }
    height_ = v;
}
void NavMeshAgent::SetAvoidancePriority(int p) {
    if (p < 0 || p > 99) {
        Log::Error("NavMeshAgent '" + gameObject()->Name() +
                   "': avoidancePriority must be within 0..99, got " + std::to_string(p));
        return;
    }
    avoidancePriority_ = p;
}

void NavMeshAgent::SetUpdatePosition(bool on) {
    // While updatePosition_ is off the object and the crowd agent can drift apart. Without this
    // write, BeforeCrowdUpdate would take the gap for a move by the game, reattach the agent at
    // the object and drop its destination.
    if (on && !updatePosition_ && CrowdAgent()) WriteTransform(V(CrowdAgent()->npos));
    updatePosition_ = on;
}

// ---- lifecycle and crowd membership ----

void NavMeshAgent::RepairFields() {
    // Values read from a scene or template file bypass the setters: the crowd must never see them.
    struct Check {
        const char* name;
        float* value;
        float fallback;
        // Selects the strict test: the value must be above 0, not merely 0 or more.
        bool positive;
    };
    const Check checks[] = {
        {"speed", &speed_, kDefaultSpeed, false},
        {"angularSpeed", &angularSpeed_, kDefaultAngularSpeed, false},
        {"acceleration", &acceleration_, kDefaultAcceleration, false},
        {"stoppingDistance", &stoppingDistance_, 0.0f, false},
        {"radius", &radius_, kDefaultRadius, false},
        {"height", &height_, kDefaultHeight, true},
    };
    for (const Check& c : checks) {
        const float v = *c.value;
        if (std::isfinite(v) && (c.positive ? v > 0.0f : v >= 0.0f)) continue;
        Log::Error("NavMeshAgent '" + gameObject()->Name() + "': " + c.name + " must be a number " +
                   (c.positive ? "> 0" : ">= 0") + ", got " + std::to_string(v) + "; using " +
                   std::to_string(c.fallback));
        *c.value = c.fallback;
    }
    if (avoidancePriority_ < 0 || avoidancePriority_ > 99) {
        Log::Error("NavMeshAgent '" + gameObject()->Name() +
                   "': avoidancePriority must be within 0..99, got " + std::to_string(avoidancePriority_) +
                   "; using " + std::to_string(kDefaultAvoidancePriority));
        avoidancePriority_ = kDefaultAvoidancePriority;
    }
}

void NavMeshAgent::OnEnable() {
    // Must come before TryAttach, which passes these fields on to the crowd.
    RepairFields();
    NavSystem& sys = NavSystem::Acquire();
    sys.AddAgent(*this);
    // The agent stays registered even if attaching fails, so BeforeCrowdUpdate can try again once
    // the object moves.
    registered_ = true;
    TryAttach(true);
}

void NavMeshAgent::OnDisable() {
    Detach();
    if (!registered_) return;
    registered_ = false;
    // The system may already be gone, so it is looked up with Instance and not created again with
    // Acquire.
    if (NavSystem* sys = NavSystem::Instance()) sys->RemoveAgent(*this);
}

const dtCrowdAgent* NavMeshAgent::CrowdAgent() const {
    return EditableCrowdAgent();
}

// Looks the agent up on each call instead of keeping a pointer, and gives null when the agent is
// detached or the system or its crowd no longer exists.
dtCrowdAgent* NavMeshAgent::EditableCrowdAgent() const {
    if (crowdIndex_ < 0) return nullptr;
    NavSystem* sys = NavSystem::Instance();
    if (!sys || !sys->Crowd()) return nullptr;
    return sys->Crowd()->getEditableAgent(crowdIndex_);
}

bool NavMeshAgent::TryAttach(bool reportOffMesh) {
    NavSystem* sys = NavSystem::Instance();
    NavMeshData* data = sys ? sys->Data() : nullptr;
    // Without a mesh or crowd, or when already attached, nothing changes and the result just tells
    // whether the agent holds a crowd slot.
    if (!data || !sys->Crowd() || crowdIndex_ >= 0) return crowdIndex_ >= 0;
    const Vector3 at = transform()->Position();
    // The search grows with the agent but never drops below 1 on an axis: radius 0.3 searches 1
    // sideways, radius 2 searches 4.
    const Vector3 extents{std::fmax(1.0f, radius_ * 2.0f), std::fmax(1.0f, height_),
                          std::fmax(1.0f, radius_ * 2.0f)};
    dtPolyRef ref = 0;
    Vector3 nearest;
    if (!at.IsFinite() || !data->FindNearest(at, extents, ref, nearest)) {
        if (reportOffMesh)
            Log::Warning("NavMeshAgent '" + gameObject()->Name() + "' at " + Describe(at) +
                         " is not on the navigation mesh");
        // Remembering the stamp stops BeforeCrowdUpdate from repeating the failed search each
        // frame; it tries again once the transform changes.
        writtenStamp_ = transform()->ChangeStamp();
        return false;
    }
    // The agent joins with top speed 0; BeforeCrowdUpdate sets the real limit.
    const dtCrowdAgentParams params = CrowdParams(0.0f);
    const float pos[3] = {nearest.x, nearest.y, nearest.z};
    const int idx = sys->Crowd()->addAgent(pos, &params);
    if (idx < 0) {
        Log::Error("NavMeshAgent '" + gameObject()->Name() + "': the crowd is full (" +
                   std::to_string(NavSystem::kMaxAgents) + " agents)");
        return false;
    }
    crowdIndex_ = idx;
    ++revision_;
    // A newly added crowd agent has no target, so an earlier destination must not survive
    // attaching.
    hasDestination_ = false;
    deferred_ = false;
    destination_ = nearest;
    if (updatePosition_) WriteTransform(nearest);
    // Needed when updatePosition_ is off and WriteTransform was not called.
    writtenStamp_ = transform()->ChangeStamp();
    return true;
}

// Gives up the crowd slot and the destination but leaves registered_ alone, so Warp and
// BeforeCrowdUpdate can detach and reattach within the same registration.
void NavMeshAgent::Detach() {
    ++revision_;
    if (crowdIndex_ >= 0) {
        if (NavSystem* sys = NavSystem::Instance(); sys && sys->Crowd())
            sys->Crowd()->removeAgent(crowdIndex_);
    }
    crowdIndex_ = -1;
    hasDestination_ = false;
    deferred_ = false;
}

void NavMeshAgent::WriteTransform(Vector3 position) {
    transform()->SetPosition(position);
    // The stamp is taken after the write. Otherwise the next BeforeCrowdUpdate would see a changed
    // transform and check it as a move by the game.
    writtenStamp_ = transform()->ChangeStamp();
}

bool NavMeshAgent::IsOnNavMesh() const {
    const dtCrowdAgent* ag = CrowdAgent();
    // Holding a slot is not enough: the crowd marks an agent invalid when it no longer stands on a
    // valid polygon.
    return ag && ag->active && ag->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavMeshAgent::RequireOnMesh(const char* what) const {
    if (IsOnNavMesh()) return true;
    // The first cause that applies is reported: disabled, then no mesh, then off the mesh.
    std::string why = !IsActiveAndEnabled() ? "the agent is disabled"
                      : !NavSystem::Instance() || !NavSystem::Instance()->Data()
                          ? "no navigation mesh is baked"
                          : "the agent is not on the navigation mesh";
    Log::Error("NavMeshAgent '" + gameObject()->Name() + "': cannot " + what + ": " + why);
    return false;
}

// ---- destinations ----

bool NavMeshAgent::SetDestination(Vector3 target) {
    ++revision_;
    if (!target.IsFinite()) {
        Log::Error("NavMeshAgent '" + gameObject()->Name() + "': destination " + Describe(target) +
                   " is not a finite point");
        return false;
    }
    // Has to precede the mesh search and Retarget, both of which use the system and the crowd
    // agent without null checks.
    if (!RequireOnMesh("set a destination")) return false;
    dtPolyRef ref = 0;
    Vector3 onMesh;
    if (!NavSystem::Instance()->Data()->FindNearestAnywhere(target, ref, onMesh)) {
        Log::Error("NavMeshAgent '" + gameObject()->Name() + "': no mesh point near " + Describe(target));
        return false;
    }
    // Destination reports this point on the mesh, not the raw target.
    destination_ = onMesh;
    hasDestination_ = true;
    Retarget(ref, onMesh);
    return true;
}

// Chooses the cheapest way to follow a new target. A small drift with a valid path slides the
// path's end, a small drift during a search waits for its result, and everything else starts a new
// search. The agent must be attached.
void NavMeshAgent::Retarget(dtPolyRef ref, Vector3 target) {
    dtCrowdAgent* ag = EditableCrowdAgent();
    // Measured from the target of the last search, not of the last slide, so many small moves add
    // up and in the end force a new search.
    const float drift = Vector3::Distance(target, plannedTarget_);
    const float allowed =
        std::fmax(kMinReplanDistance, kReplanShare * Vector3::Distance(V(ag->npos), target));
    if (drift <= allowed) {
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            if (ag->partial) {
                // The target cannot be reached anyway; the crowd re-searches when the partial path runs out.
                ag->targetRef = ref;
                ag->targetPos[0] = target.x;
                ag->targetPos[1] = target.y;
                ag->targetPos[2] = target.z;
                return;
            }
            if (SlideTarget(ref, target)) return;
        } else if (Pending(ag->targetState)) {
            // A new request now would discard the search under way, and a target that moves each
            // frame could keep it from finishing. Only the latest target is kept; AfterCrowdUpdate
            // passes it on when the search is over.
            deferred_ = true;
            deferredRef_ = ref;
            deferredTarget_ = target;
            return;
        }
    }
    RequestPath(ref, target);
}

void NavMeshAgent::RequestPath(dtPolyRef ref, Vector3 target) {
    NavSystem* sys = NavSystem::Instance();
    const float pos[3] = {target.x, target.y, target.z};
    sys->Crowd()->requestMoveTarget(crowdIndex_, ref, pos);
    sys->CountPathRequest();
    plannedTarget_ = target;
    // An older deferred target must not replace this newer request later.
    deferred_ = false;
}

// Moves the end of the current corridor to the target without a search. False tells Retarget to
// request a full path, which replaces a corridor end that may already have moved.
bool NavMeshAgent::SlideTarget(dtPolyRef ref, Vector3 target) {
    dtCrowdAgent* ag = EditableCrowdAgent();
    if (ag->corridor.getPathCount() > kMaxSlideCorridor) return false;
    if (Vector3::Distance(V(ag->corridor.getTarget()), target) > 1e-4f) {
        NavMeshData* data = NavSystem::Instance()->Data();
        const float pos[3] = {target.x, target.y, target.z};
        if (!ag->corridor.moveTargetPosition(pos, data->Query(), &data->Filter())) return false;
        if (HorizontalDistance(V(ag->corridor.getTarget()), target) > kSlideTolerance) return false;
        // Catches a target on another floor: the horizontal distance can be almost nothing while
        // the polygon is a different one.
        if (ag->corridor.getLastPoly() != ref) return false;
    }
    // The crowd stores its target separately from the corridor and uses that copy when it searches
    // again, so both must agree.
    ag->targetRef = ag->corridor.getLastPoly();
    dtVcopy(ag->targetPos, ag->corridor.getTarget());
    return true;
}

Vector3 NavMeshAgent::Destination() const {
    if (hasDestination_) return destination_;
    return NextPosition();
}

bool NavMeshAgent::HasPath() const {
    const dtCrowdAgent* ag = CrowdAgent();
    if (!ag || !hasDestination_ || ag->corridor.getPathCount() == 0) return false;
    // While a request is still at its first stage the corridor holds the path to the old target,
    // so that state does not count. In the two waiting states the agent already follows a
    // preliminary path.
    return ag->targetState == DT_CROWDAGENT_TARGET_VALID ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::PathPending() const {
    const dtCrowdAgent* ag = CrowdAgent();
    // A deferred target counts as pending, because the current path does not lead to it yet.
    return ag && hasDestination_ && (deferred_ || Pending(ag->targetState));
}

void NavMeshAgent::ResetPath() {
    ++revision_;
    if (crowdIndex_ >= 0) NavSystem::Instance()->Crowd()->resetMoveTarget(crowdIndex_);
    hasDestination_ = false;
    deferred_ = false;
}

std::vector<Vector3> NavMeshAgent::PathCorners() const {
    // Game code may read the corners and the remaining distance many times a frame: walk the corridor once.
    if (cornersRevision_ == revision_) return corners_;
    // Recorded before the early returns, so an empty result is cached as well. Code that changes
    // the path or the position must raise revision_, or callers get old corners.
    cornersRevision_ = revision_;
    corners_.clear();
    const dtCrowdAgent* ag = CrowdAgent();
    // HasPath is also the null check for ag, which is used right below.
    if (!HasPath()) return corners_;
    const dtPathCorridor& c = ag->corridor;
    float verts[kMaxCorners * 3];
    int count = 0;
    const dtNavMeshQuery* q = NavSystem::Instance()->Data()->Query();
    if (dtStatusFailed(q->findStraightPath(c.getPos(), c.getTarget(), c.getPath(), c.getPathCount(), verts,
                                           nullptr, nullptr, &count, kMaxCorners)))
        return corners_;
    for (int i = 0; i < count; ++i) corners_.push_back(V(&verts[i * 3]));
    return corners_;
}

float NavMeshAgent::RemainingDistance() const {
    const dtCrowdAgent* ag = CrowdAgent();
    if (!ag || !hasDestination_) return 0.0f;
    // Infinity keeps a test such as "remaining <= stopping distance" from reporting arrival before
    // the path is known.
    if (PathPending()) return kInfinity;
    const std::vector<Vector3> corners = PathCorners();
    float d = 0.0f;
    // Corners (0,0,0), (3,0,4) and (3,0,10) give 5 + 6 = 11.
    for (std::size_t i = 1; i < corners.size(); ++i) d += Vector3::Distance(corners[i - 1], corners[i]);
    return d;
}

Vector3 NavMeshAgent::Velocity() const {
    const dtCrowdAgent* ag = CrowdAgent();
    return ag ? V(ag->vel) : Vector3{};
}

Vector3 NavMeshAgent::DesiredVelocity() const {
    const dtCrowdAgent* ag = CrowdAgent();
    // Returns nvel, the velocity chosen after avoiding others; vel follows it within the
    // acceleration limit.
    return ag ? V(ag->nvel) : Vector3{};
}

Vector3 NavMeshAgent::SteeringTarget() const {
    const dtCrowdAgent* ag = CrowdAgent();
    if (!ag) return NextPosition();
    // The first corner is the next point to steer for. Without one, the agent's own position means
    // there is nowhere to go.
    if (hasDestination_ && ag->ncorners > 0) return V(ag->cornerVerts);
    return V(ag->npos);
}

// ---- moving the agent ----

bool NavMeshAgent::Warp(Vector3 position) {
    if (!position.IsFinite()) {
        Log::Error("NavMeshAgent '" + gameObject()->Name() + "': warp target " + Describe(position) +
                   " is not a finite point");
        return false;
    }
    if (!IsActiveAndEnabled()) {
        Log::Error("NavMeshAgent '" + gameObject()->Name() + "': cannot warp: the agent is disabled");
        return false;
    }
    // Leaving and rejoining the crowd drops the path and destination, so a warped agent needs a
    // new SetDestination.
    Detach();
    transform()->SetPosition(position);
    writtenStamp_ = transform()->ChangeStamp();
    // The object stays at the new position even if this fails. TryAttach is told not to warn
    // because the error below covers it.
    if (TryAttach(false)) return true;
    NavSystem* sys = NavSystem::Instance();
    Log::Error(
        "NavMeshAgent '" + gameObject()->Name() + "': warp to " + Describe(position) + " failed: " +
        (sys && sys->Data() ? "the point is not on the navigation mesh" : "no navigation mesh is baked"));
    return false;
}

Vector3 NavMeshAgent::NextPosition() const {
    const dtCrowdAgent* ag = CrowdAgent();
    return ag ? V(ag->npos) : transform()->Position();
}

void NavMeshAgent::SetNextPosition(Vector3 position) {
    if (!position.IsFinite()) {
        Log::Error("NavMeshAgent '" + gameObject()->Name() + "': next position " + Describe(position) +
                   " is not a finite point");
        return;
    }
    if (!RequireOnMesh("set the next position")) return;
    dtCrowdAgent* ag = EditableCrowdAgent();
    NavMeshData* data = NavSystem::Instance()->Data();
    // A surface move searches a circle around the move, so one long move could wrap around a wall: short
    // steps slide along walls instead.
    const Vector3 delta = position - V(ag->npos);
    const float stepLength = std::fmax(radius_, kMinSlideStep);
    // With radius 0.5, a move of 1.2 becomes ceil(2.4) = 3 steps of 0.4. At least one step avoids
    // dividing by zero when the position is unchanged.
    const int steps = std::max(1, static_cast<int>(std::ceil(delta.Magnitude() / stepLength)));
    const Vector3 step = delta / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i) {
        // Each step starts from where the last one really ended, so distance lost against a wall
        // is not made up and the agent may stop short of the requested position.
        const Vector3 next = V(ag->npos) + step;
        const float pos[3] = {next.x, next.y, next.z};
        if (!ag->corridor.movePosition(pos, data->Query(), &data->Filter())) break;
        dtVcopy(ag->npos, ag->corridor.getPos());
    }
    ++revision_;
    if (updatePosition_) WriteTransform(V(ag->npos));
}

// ---- per frame ----

float NavMeshAgent::CornerDistance() const {
    const dtCrowdAgent* ag = CrowdAgent();
    // Without corners there is nothing left to walk. The caller must make sure that the agent is
    // attached.
    if (ag->ncorners == 0) return 0.0f;
    float d = 0.0f;
    Vector3 from = V(ag->npos);
    for (int i = 0; i < ag->ncorners; ++i) {
        const Vector3 c = V(&ag->cornerVerts[i * 3]);
        d += Vector3::Distance(from, c);
        from = c;
    }
    // The crowd keeps only the next few corners: beyond them the end is farther still.
    return (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END) ? d : kInfinity;
}

dtCrowdAgentParams NavMeshAgent::CrowdParams(float maxSpeed) const {
    // Ranges scale with the radius: 0.5 gives a neighbour range of 6 and an optimization range of
    // 15. Priority runs from 0 to 99 and maps to a separation weight from 0.5 to 3.5; priority 50
    // gives about 2.02.
    dtCrowdAgentParams p{};
    p.radius = radius_;
    p.height = height_;
    p.maxAcceleration = acceleration_;
    p.maxSpeed = maxSpeed;
    p.collisionQueryRange = radius_ * 12.0f;
    p.pathOptimizationRange = radius_ * 30.0f;
    // Less important agents push themselves harder out of everyone's way.
    p.separationWeight = 0.5f + 3.0f * static_cast<float>(avoidancePriority_) / 99.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    return p;
}

float NavMeshAgent::TopSpeed() const {
    const dtCrowdAgent* ag = CrowdAgent();
    if (isStopped_) return 0.0f;
    // The corners describe the way to the target only once the path is valid, so braking waits
    // until then.
    if (!hasDestination_ || ag->targetState != DT_CROWDAGENT_TARGET_VALID) return speed_;
    // With acceleration 8, a corner distance of 3 and a stopping distance of 1, 2 units remain and
    // the braking limit is sqrt(32), about 5.66; with 0.5 remaining it is about 2.83. An infinite
    // distance leaves speed_ as the limit.
    const float remaining = CornerDistance() - stoppingDistance_;
    if (remaining <= 0.0f && stoppingDistance_ > 0.0f) return 0.0f;
    // The speed from which the agent can still stop in the distance left.
    if (autoBraking_) return std::fmin(speed_, std::sqrt(2.0f * acceleration_ * std::fmax(remaining, 0.0f)));
    return speed_;
}

void NavMeshAgent::BeforeCrowdUpdate() {
    if (crowdIndex_ < 0) {
        // Moved by the game since we last looked: maybe onto the mesh now.
        if (transform()->ChangeStamp() != writtenStamp_) TryAttach(false);
        if (crowdIndex_ < 0) return;
    }
    // With updatePosition_ off, the object may be moved freely without affecting the agent.
    if (updatePosition_ && transform()->ChangeStamp() != writtenStamp_) {
        const Vector3 p = transform()->Position();
        // The stamp can change without a real move, for instance when the agent's own position is
        // written back, so only a measurable distance causes a reattach, which loses the
        // destination.
        if (Vector3::Distance(p, V(CrowdAgent()->npos)) > 1e-4f) {
            // The game placed the object itself: the agent follows it there.
            Detach();
            if (!TryAttach(false)) return;
        }
        writtenStamp_ = transform()->ChangeStamp();
    }
    // Has to follow any reattach, because TopSpeed reads the crowd agent. It is computed anew each
    // frame since the braking limit falls as the agent nears its goal.
    const dtCrowdAgentParams params = CrowdParams(TopSpeed());
    NavSystem::Instance()->Crowd()->updateAgentParameters(crowdIndex_, &params);
}

void NavMeshAgent::AfterCrowdUpdate(float dt) {
    // The step has moved the agent, so cached corners no longer start at its position.
    ++revision_;
    const dtCrowdAgent* ag = CrowdAgent();
    if (!ag) return;
    // The search is over, whether it succeeded or not. Retarget then compares the waiting target
    // with the new path and either slides to it or searches again.
    if (deferred_ && !Pending(ag->targetState)) {
        deferred_ = false;
        Retarget(deferredRef_, deferredTarget_);
    }
    if (updatePosition_) WriteTransform(V(ag->npos));
    if (updateRotation_) {
        // Dropping the vertical part keeps the object upright on slopes.
        const Vector3 flat{ag->vel[0], 0.0f, ag->vel[2]};
        if (flat.Magnitude() > kFacingMinSpeed) {
            Transform* t = transform();
            // The turn per step is capped at angularSpeed_ * dt: 120 with a dt of 0.02 allows at
            // most 2.4.
            t->SetRotation(
                Quaternion::RotateTowards(t->Rotation(), Quaternion::LookRotation(flat), angularSpeed_ * dt));
        }
        // The rotation came after WriteTransform's stamp, so the stamp is taken again to cover it.
        writtenStamp_ = transform()->ChangeStamp();
    }
}

}  // namespace bw
