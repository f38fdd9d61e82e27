/*
 * Runs a casing's whole visible life as one coroutine, started afresh at each enabling and ending
 * in the object's own deactivation.
 */
#include "game/combat/projectiles/BulletCasing.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"

BW_COMPONENT_NAMED(Brackwater::Player::BulletCasing, BulletCasing);

namespace Brackwater::Player {

void BulletCasing::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "rb", rb_);
}

void BulletCasing::OnEnable() {
    // The last run left this at -1 or below; without the reset the sinking loop would be skipped.
    ragdollDelay_ = 0;
    // Coroutines end with the object's deactivation, so a casing enabled again starts over.
    StartCoroutine(Life());
}

bw::Task<> BulletCasing::Life() {
    co_await bw::Seconds(kLieSeconds);
    // Kinematic while sinking, so that physics does not work against the positions set by hand.
    if (bw::Rigidbody* body = rb_.Get()) body->SetIsKinematic(true);
    while (ragdollDelay_ > -1.0f) {
        co_await bw::NextFrame();
        const float dt = bw::Time::DeltaTime();
        ragdollDelay_ -= dt;
        transform()->SetPosition(transform()->Position() + bw::Vector3(0, -kSinkSpeed * dt, 0));
    }
    // Handed back to physics before deactivation, so the next use can fall again.
    if (bw::Rigidbody* body = rb_.Get()) body->SetIsKinematic(false);
    gameObject()->SetActive(false);
}

}  // namespace Brackwater::Player
