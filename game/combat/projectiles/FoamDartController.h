#pragma once
#include "engine/core/Object.h"
#include "game/combat/projectiles/BulletController.h"
#include "game/combat/weapons/WeaponController.h"

namespace bw {
class SoundEmitter;
class Transform;
}  // namespace bw

namespace Brackwater::Player {

// A bullet whose dart stays stuck where it struck, for a few seconds, with a squelch.
class FoamDartController : public BulletController {
public:
    static constexpr float kStuckSeconds = 4.0f;

    bw::Ref<bw::Transform> dartObjectTransform;
    bw::Ref<bw::SoundEmitter> soundEmitter;

    void Reflect(bw::FieldVisitor& v) override;
    void OnHit(bw::Collider& collider, HealthController* healthController) override;
};

}  // namespace Brackwater::Player
