#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace bw {
class Collider;
class Rigidbody;
}  // namespace bw

namespace Brackwater::Zombies {

// Waits until a corpse has come to rest, freezes it, sinks it into the ground and removes it.
class ZombieDelayDespawn : public bw::Component {
public:
    static constexpr float kRestSpeed = 0.2f;
    static constexpr float kFallenHeight = -10.0f;
    static constexpr float kSinkSpeed = 1.0f;
    static constexpr float kRemoveAfter = -1.0f;

    std::vector<bw::Ref<bw::Rigidbody>> allBodies;
    std::vector<bw::Ref<bw::Collider>> allColliders;
    float ragdollDelay = 1.5f;

    void Initialize(std::vector<bw::Ref<bw::Rigidbody>> bodies, std::vector<bw::Ref<bw::Collider>> colliders);
    bool IsFrozen() const { return frozen_; }

    void Reflect(bw::FieldVisitor& v) override;
    void Update() override;

private:
    void Freeze();
    bool AtRest() const;

    bool frozen_ = false;
};

}  // namespace Brackwater::Zombies
