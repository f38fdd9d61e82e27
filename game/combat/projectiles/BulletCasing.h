#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace bw {
class Rigidbody;
}

namespace Brackwater::Player {

// A spent casing from the pool: it lies for 4 s, sinks for 1 s and goes back by deactivating itself.
class BulletCasing : public bw::Component {
public:
    static constexpr float kLieSeconds = 4.0f;
    static constexpr float kSinkSpeed = 1.0f;

    float RagdollDelay() const { return ragdollDelay_; }

    void Reflect(bw::FieldVisitor& v) override;
    void OnEnable() override;

private:
    bw::Task<> Life();

    bw::Ref<bw::Rigidbody> rb_;
    float ragdollDelay_ = 0;
};

}  // namespace Brackwater::Player
