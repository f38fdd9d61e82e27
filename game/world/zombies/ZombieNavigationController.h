#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace bw {
class NavMeshAgent;
}

namespace Brackwater::Zombies {

class ZombieController;

// Walks an optional patrol route while the zombie is in Pathing.
class ZombieNavigationController : public bw::Component {
public:
    static constexpr float kNextPointDistance = 1.0f;

    // Editor data: world points, or offsets from where the zombie stands when each is taken.
    std::vector<bw::Vector3> AllNavigationPoints;
    bool RelativeMotion = false;

    int PathOn() const { return pathOn_; }
    ::Brackwater::Zombies::ZombieController* ZombieController() const;
    void SetZombieController(::Brackwater::Zombies::ZombieController* zombie);

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    bw::Ref<::Brackwater::Zombies::ZombieController> zombie_;
    bw::Ref<bw::NavMeshAgent> agent_;
    int pathOn_ = 0;
};

}  // namespace Brackwater::Zombies
