#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace bw {
class Animator;
class GameObject;
class Transform;
}  // namespace bw

namespace Brackwater::Zombies {
class TargetableEnemyController;
}

namespace Brackwater::Player {

class WeaponController;

// Keeps the enemies the player's volume reports, chooses the nearest valid one, turns the aim and the body
// toward it and shows the range ring and the target marker.
class PlayerTargetingController : public bw::Component {
public:
    using Enemy = Zombies::TargetableEnemyController;
    static constexpr int kLineOfSightMask = (1 << 3) | (1 << 16);
    static constexpr int kRefreshEveryFrames = 15;

    bw::Ref<bw::Transform> targeter;
    bw::Ref<bw::GameObject> targeterOn, targeterOff;
    bw::Ref<bw::Transform> targetingRadiusController;
    bw::Ref<bw::Animator> targetingAnimator;

    Enemy* CurrentTarget() const;
    bool IsTargeting() const { return isTargeting_; }
    int CandidateCount() const { return static_cast<int>(allZombies_.size()); }

    void AddTarget(Enemy* zombie);
    void RemoveTarget(Enemy* zombie);
    void RefreshTargets();
    bool IsZombieInLOS(const Enemy* zombie) const;
    void WeaponChanged(WeaponController* weapon);
    // Strictly inside the main camera's view on both axes; with no camera everything counts as seen.
    static bool IsOnScreen(bw::Vector3 world);

    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;

private:
    Enemy* Choose() const;
    void Apply(Enemy* choice);
    void ShowMarker(bool show);
    void SetTargetLook(bool locked);

    bool doIK_ = true;
    std::vector<bw::Ref<Enemy>> allZombies_;
    bool isTargeting_ = false;
    bw::Ref<WeaponController> weapon_;
    bool isTargetActive_ = true;
    bw::Ref<Enemy> currentTarget_;
    bw::Subscription weaponChanged_;
};

}  // namespace Brackwater::Player
