#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace bw {
class SphereCollider;
}

namespace Brackwater::Player {

class PlayerController;

// The player's interaction volumes: the loot sphere, which grows with the loot-range armor stat.
class PlayerInteractionController : public bw::Component {
public:
    void Reflect(bw::FieldVisitor& v) override;
    void Start() override;

    bw::SphereCollider* LootCollectionSphere() const;

private:
    bw::Ref<bw::SphereCollider> lootCollectionSphere_;
    bw::Ref<PlayerController> player_;
};

}  // namespace Brackwater::Player
