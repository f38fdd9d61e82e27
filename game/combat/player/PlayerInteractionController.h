#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace bw {
class Collider;
class SphereCollider;
}  // namespace bw

namespace Brackwater::GeneralGameplay {
class IPlayerInteractable;
}

namespace Brackwater::Zombies {
class TargetableEnemyController;
}

namespace Brackwater::Player {

class PlayerController;
class PlayerTargetingController;

// The player's interaction volumes: enemy bodies that enter or leave become or stop being targeting
// candidates, pick-ups that enter or leave are told; the loot sphere grows with the loot-range armor stat.
class PlayerInteractionController : public bw::Component {
public:
    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;
    void OnTriggerEnter(bw::Collider& other) override;
    void OnTriggerExit(bw::Collider& other) override;

    bw::SphereCollider* LootCollectionSphere() const;

private:
    // The enemy whose solid collider this is; none for triggers and for anything else.
    static Zombies::TargetableEnemyController* EnemyOf(bw::Collider& other);
    static std::vector<GeneralGameplay::IPlayerInteractable*> InteractablesOf(bw::Collider& other);
    PlayerController* Player() const;

    bw::Ref<PlayerTargetingController> targetingController_;
    bw::Ref<bw::SphereCollider> lootCollectionSphere_;
    bw::Ref<PlayerController> player_;
};

}  // namespace Brackwater::Player
