/*
 * Lets the ordinary bullet hit run first and, if that ended the bullet, leaves the dart model
 * behind in the struck collider.
 */
#include "game/combat/projectiles/FoamDartController.h"

#include "engine/audio/SoundEmitter.h"
#include "engine/core/Transform.h"
#include "game/combat/projectiles/HarpoonController.h"

BW_COMPONENT_NAMED(Brackwater::Player::FoamDartController, FoamDartController);

namespace Brackwater::Player {

void FoamDartController::Reflect(bw::FieldVisitor& v) {
    BulletController::Reflect(v);
    bw::Field(v, "dartObjectTransform", dartObjectTransform);
    bw::Field(v, "soundEmitter", soundEmitter);
}

void FoamDartController::OnHit(bw::Collider& collider, HealthController* healthController) {
    BulletController::OnHit(collider, healthController);
    // A dart that passed through or bounced is still flying and must keep its model.
    if (!IsDestroying()) return;
    bw::Transform* dart = dartObjectTransform.Get();
    if (!dart) return;
    // Moves the model out of the bullet's hierarchy, so it is not removed along with the bullet.
    StickInto(*dart, collider, travelSpeed, kStuckSeconds);
    if (bw::SoundEmitter* emitter = soundEmitter.Get()) emitter->Play();
}

}  // namespace Brackwater::Player
