/*
 * Adds two outcomes to the ordinary bullet hit: an obstacle keeps the spear model, and a killed
 * enemy's body is jointed to the spear. StickInto is shared with the foam dart.
 */
#include "game/combat/projectiles/HarpoonController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/combat/HealthController.h"
#include "game/world/zombies/ZombieAnimationController.h"

BW_COMPONENT_NAMED(Brackwater::Player::HarpoonController, HarpoonController);

namespace Brackwater::Player {

void StickInto(bw::Transform& model, bw::Collider& collider, float travelSpeed, float seconds) {
    // Parented first with its world pose kept, so the model follows whatever it struck. At speed
    // 40 and a step of 0.02 s, the next line draws it back by 0.8 units.
    model.SetParent(collider.transform(), true);
    // The hit is seen one step after the tip went in: back it out to the surface.
    model.SetPosition(model.Position() - model.Forward() * (travelSpeed * bw::Time::FixedDeltaTime()));
    bw::Object::Destroy(model.gameObject(), seconds);
}

void HarpoonController::Reflect(bw::FieldVisitor& v) {
    BulletController::Reflect(v);
    bw::Field(v, "rb", rb);
    bw::Field(v, "gFXTransform", gFXTransform);
}

void HarpoonController::OnHit(bw::Collider& collider, HealthController* healthController) {
    // Held as a reference because the base hit may destroy the target.
    bw::Ref<HealthController> health = healthController;
    BulletController::OnHit(collider, healthController);
    if (!healthController) {
        if (bw::Transform* model = gFXTransform.Get())
            StickInto(*model, collider, travelSpeed, kStuckSeconds);
        return;
    }
    HealthController* victim = health.Get();
    bw::Rigidbody* spear = rb.Get();
    // For a player's shot, HandleEntry admits only living enemies, so health at or below zero here
    // means the enemy died during this hit.
    if (!victim || victim->Health() > 0 || !spear) return;
    auto* animation = victim->gameObject()->GetComponent<Zombies::ZombieAnimationController>();
    bw::Rigidbody* corpse = animation ? animation->GetBaseRigidbody() : nullptr;
    if (!corpse) return;
    corpse->gameObject()->AddComponent<bw::FixedJoint>()->SetConnectedBody(spear);
    animation->DeactivateCollision();
}

}  // namespace Brackwater::Player
