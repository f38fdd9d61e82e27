#pragma once
#include "engine/core/Math.h"
#include "game/combat/HealthController.h"

namespace Brackwater::Player {

// The player's health. Only in levels: in the hub it removes itself on its first frame.
class PlayerHealthController : public HealthController {
public:
    static inline bw::Vector3 DiePosition;

    void Start() override;

protected:
    void DoHurtThis(float negativeDamageValue, DamageType damageType, bw::Vector3 positionHit,
                    bw::Vector3 velocityVector, bool spawnBlood) override;
    void KillThis(bw::Vector3 pointHit, bw::Vector3 velocityVector) override;
    void OnOutsideLevel() override;

private:
    bw::Vector3 spawnPosition_;
};

}  // namespace Brackwater::Player
