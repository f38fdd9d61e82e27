#pragma once
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "game/combat/HealthController.h"

namespace Brackwater::UI {

// One horde on the horde bar: the fraction of it still alive.
struct HordeHealth {
    float CurrentHealth = 1;
    bw::Event<float> OnHealthChanged;
    bw::Subscription hordeChanged;

    void SetHealth(float value);
};

// The health the horde bar shows: 1000 per attached horde, filled by what is left of each. It cannot be
// hurt, killed or fall out of the level.
class DummyHordeHealth : public HealthController {
public:
    static constexpr float kHealthPerHorde = 1000.0f;

    void AddHorde(bw::Event<float>& hordeHealthChanged);
    const std::vector<std::unique_ptr<HordeHealth>>& Hordes() const { return hordes_; }

protected:
    void DoHurtThis(float, DamageType, bw::Vector3, bw::Vector3, bool) override {}
    void KillThis(bw::Vector3, bw::Vector3) override {}
    void OnOutsideLevel() override {}

private:
    void Recompute();

    std::vector<std::unique_ptr<HordeHealth>> hordes_;
    std::vector<bw::Subscription> recordChanged_;
};

}  // namespace Brackwater::UI
