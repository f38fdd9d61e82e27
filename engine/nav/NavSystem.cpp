/*
 * Runs the live navigation state as one object made on first use. Each frame its hook re-cuts
 * tiles around obstacles, then moves the crowd, then lets the agents take over the result. Agents
 * and obstacles are held as plain pointers, so they must unregister before they die. Mesh and
 * crowd are replaced together in Install and dropped together in Uninstall, because the crowd is
 * set up on that mesh. Removing the last user can delete the object, so don't hold a pointer to it
 * across such calls.
 */
#include "engine/nav/NavSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"

namespace bw {
namespace {
std::unique_ptr<NavSystem>& Slot() {
    static std::unique_ptr<NavSystem> system;
    return system;
}
// A long hitch would let agents tunnel through walls in one integration step.
constexpr float kMaxStep = 0.1f;
}  // namespace

NavSystem* NavSystem::Instance() {
    return Slot().get();
}

NavSystem& NavSystem::Acquire() {
    auto& s = Slot();
    if (!s) s.reset(new NavSystem());
    return *s;
}

NavSystem::NavSystem() {
    // After Update (where game code sets destinations), before LateUpdate (where cameras read poses).
    hook_ = Engine::AddHook(FramePhase::PreLateUpdate, 0, [this] { Update(); });
}

NavSystem::~NavSystem() {
    dtFreeCrowd(crowd_);
}

NavMeshSurface* NavSystem::Owner() const {
    return owner_.Get();
}

// The updating_ check keeps the object alive while Update walks its lists, even if an agent or
// obstacle unregisters from within. Outside Update this may delete the system, so members call it
// as their last statement.
void NavSystem::ReleaseIfIdle() {
    auto& s = Slot();
    if (s && !s->updating_ && !s->data_ && s->agents_.empty() && s->obstacles_.empty()) s.reset();
}

// The crowd's largest agent radius is twice the mesh's, but at least 1: 0.4 gives 1.0, 0.6 gives
// 1.2. The caller owns the result.
dtCrowd* NavSystem::CreateCrowd(dtNavMesh* mesh, float agentRadius) {
    dtCrowd* crowd = dtAllocCrowd();
    if (!crowd || !crowd->init(kMaxAgents, std::max(1.0f, agentRadius * 2.0f), mesh)) {
        dtFreeCrowd(crowd);
        return nullptr;
    }
    return crowd;
}

bool NavSystem::Install(NavMeshSurface& owner, std::unique_ptr<NavMeshData> data, std::string& error) {
    if (NavMeshSurface* current = owner_.Get(); current && current != &owner) {
        error = "the navigation mesh of '" + current->gameObject()->Name() + "' is already live";
        return false;
    }
    // Built before anything is torn down, so a failure leaves the current mesh and crowd working.
    dtCrowd* crowd = CreateCrowd(data->Mesh(), data->Settings().agentRadius);
    if (!crowd) {
        error = "the crowd could not be allocated";
        return false;
    }
    // Crowd indices and carve refs belong to the old mesh. They are dropped before it goes, or a
    // leftover removal could hit an unrelated carve in the new one.
    for (NavMeshAgent* a : agents_) a->Detach();
    for (NavMeshObstacle* o : obstacles_) o->ForgetCarve();
    pendingRemovals_.clear();
    dtFreeCrowd(crowd_);
    crowd_ = crowd;
    data_ = std::move(data);
    owner_ = &owner;
    pathRequests_ = 0;
    for (NavMeshObstacle* o : obstacles_) o->Refresh(*data_, *this);
    // The budget of 1048576, against 32 per frame, lets the carves be cut before the agents
    // attach.
    data_->UpdateTiles(1 << 20);
    for (NavMeshAgent* a : agents_) a->TryAttach(true);
    return true;
}

void NavSystem::Uninstall(NavMeshSurface& owner) {
    // A surface that doesn't own the live mesh must not take it down when it is disabled.
    if (owner_.Get() != &owner) return;
    for (NavMeshAgent* a : agents_) a->Detach();
    for (NavMeshObstacle* o : obstacles_) o->ForgetCarve();
    pendingRemovals_.clear();
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    data_.reset();
    owner_ = nullptr;
    ReleaseIfIdle();
}

void NavSystem::AddAgent(NavMeshAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void NavSystem::RemoveAgent(NavMeshAgent& agent) {
    agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end());
    ReleaseIfIdle();
}

void NavSystem::AddObstacle(NavMeshObstacle& obstacle) {
    if (std::find(obstacles_.begin(), obstacles_.end(), &obstacle) == obstacles_.end())
        obstacles_.push_back(&obstacle);
}

void NavSystem::RemoveObstacle(NavMeshObstacle& obstacle) {
    obstacles_.erase(std::remove(obstacles_.begin(), obstacles_.end(), &obstacle), obstacles_.end());
    ReleaseIfIdle();
}

void NavSystem::QueueObstacleRemoval(std::uint32_t ref) {
    if (!data_ || ref == 0) return;
    // A refused request waits for the next Update, which tries it again.
    if (!data_->RemoveObstacle(ref)) pendingRemovals_.push_back(ref);
    slotFreed_ = true;
}

void NavSystem::Update() {
    if (!data_) return;
    updating_ = true;
    const float dt = std::min(Time::DeltaTime(), kMaxStep);

    // Carving first, so this frame's steering already sees the re-cut tiles.
    std::vector<std::uint32_t> retry;
    for (std::uint32_t ref : pendingRemovals_)
        if (!data_->RemoveObstacle(ref)) retry.push_back(ref);
    pendingRemovals_ = std::move(retry);
    // Removals first: the slots they free are only reusable once the tile cache has processed them.
    data_->UpdateTiles(kMaxTileRebuildsPerFrame);
    if (slotFreed_) {
        for (NavMeshObstacle* o : obstacles_) o->RetryIfRefused();
        slotFreed_ = false;
    }
    for (NavMeshObstacle* o : obstacles_) o->Refresh(*data_, *this);
    data_->UpdateTiles(kMaxTileRebuildsPerFrame);

    for (NavMeshAgent* a : agents_) a->BeforeCrowdUpdate();
    // With time stopped the crowd stands still, but the agents' steps before and after it still
    // run.
    if (crowd_ && dt > 0.0f) crowd_->update(dt, nullptr);
    for (NavMeshAgent* a : agents_) a->AfterCrowdUpdate(dt);
    updating_ = false;
}

}  // namespace bw
