#pragma once
#include <DetourCrowd.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/nav/NavMeshData.h"

namespace bw {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

// The live navigation state behind the nav components: the one baked mesh, the crowd that moves every
// agent, and the obstacles carving the mesh. Made on first use; it goes away (hook included) once no
// surface, agent or obstacle is left, so a torn-down engine leaves nothing behind.
class NavSystem {
public:
    static constexpr int kMaxAgents = 1024;
    static constexpr int kMaxTileRebuildsPerFrame = 32;

    static NavSystem* Instance();
    static NavSystem& Acquire();

    NavMeshData* Data() const { return data_.get(); }
    dtCrowd* Crowd() const { return crowd_; }
    NavMeshSurface* Owner() const;

    // Makes `data` the live mesh: agents and obstacles move onto it. Refused while another surface owns it.
    bool Install(NavMeshSurface& owner, std::unique_ptr<NavMeshData> data, std::string& error);
    void Uninstall(NavMeshSurface& owner);

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    // A carve to undo; kept until the tile cache has room for the request.
    void QueueObstacleRemoval(std::uint32_t ref);

    // Full path searches started since the mesh was installed.
    std::uint64_t PathRequests() const { return pathRequests_; }
    void CountPathRequest() { ++pathRequests_; }

    // Sets up a crowd the way the agents expect it (also used by the benchmark's bare crowd).
    static dtCrowd* CreateCrowd(dtNavMesh* mesh, float agentRadius);

    // Drops the system once nothing uses it.
    static void ReleaseIfIdle();

    ~NavSystem();

private:
    NavSystem();
    void Update();

    std::unique_ptr<NavMeshData> data_;
    Ref<NavMeshSurface> owner_;
    dtCrowd* crowd_ = nullptr;
    std::vector<NavMeshAgent*> agents_;
    std::vector<NavMeshObstacle*> obstacles_;
    std::vector<std::uint32_t> pendingRemovals_;
    std::uint64_t pathRequests_ = 0;
    bool updating_ = false;
    bool slotFreed_ = false;
    Subscription hook_;
};

}  // namespace bw
