/*
 * Sends a zombie round its list of patrol points. Start puts a zombie that has points into the
 * Pathing state, and Update then gives the agent one destination at a time, taking the next when
 * the last is nearly reached. A zombie in another state, or without points, gets no destination
 * from here.
 */
#include "game/world/zombies/ZombieNavigationController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/world/zombies/ZombieController.h"
#include "game/world/zombies/ZombieStateManager.h"

namespace Brackwater::Zombies {

using State = ZombieStateManager::ZombieState;

void ZombieNavigationController::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "AllNavigationPoints", AllNavigationPoints);
    bw::Field(v, "RelativeMotion", RelativeMotion);
}

ZombieController* ZombieNavigationController::ZombieController() const {
    return zombie_.Get();
}

void ZombieNavigationController::SetZombieController(::Brackwater::Zombies::ZombieController* zombie) {
    zombie_ = zombie;
}

void ZombieNavigationController::Start() {
    agent_ = GetComponent<bw::NavMeshAgent>();
    if (AllNavigationPoints.empty()) return;
    if (auto* state = GetComponent<ZombieStateManager>()) state->SetState(State::Pathing);
}

void ZombieNavigationController::Update() {
    if (AllNavigationPoints.empty()) return;
    auto* state = GetComponent<ZombieStateManager>();
    bw::NavMeshAgent* agent = agent_.Get();
    if (!state || !agent || state->State() != State::Pathing || !agent->IsOnNavMesh()) return;
    // A path still being worked out counts as under way, so no point is skipped while the agent
    // waits for it.
    if (agent->PathPending() || (agent->HasPath() && agent->RemainingDistance() >= kNextPointDistance))
        return;
    int count = static_cast<int>(AllNavigationPoints.size());
    // A single point is taken once. Wrapping would pick it again on each arrival, and with
    // RelativeMotion the zombie would walk on by the same offset without end.
    if (count == 1 && pathOn_ >= 1) return;
    // The counter keeps rising and the remainder wraps it: with 3 points, a count of 4 picks index
    // 1.
    bw::Vector3 destination = AllNavigationPoints[static_cast<std::size_t>(pathOn_ % count)];
    if (RelativeMotion) destination += transform()->Position();
    agent->SetDestination(destination);
    agent->SetIsStopped(false);
    ++pathOn_;
}

}  // namespace Brackwater::Zombies

BW_COMPONENT_NAMED(Brackwater::Zombies::ZombieNavigationController, ZombieNavigationController);
