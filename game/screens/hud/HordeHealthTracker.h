#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/world/zombies/HealthBarController.h"

namespace Brackwater::UI {

class DummyHordeHealth;

// The HUD's horde bar: every horde attached while it shows joins one dummy health, so the bar shows the
// mean remaining fraction; when all of them are beaten the bar hides and the next horde starts afresh.
class HordeHealthTracker : public HealthBarController {
public:
    void AttachHorde(bw::Event<float>& hordeHealthChanged);
    DummyHordeHealth* CurrentDummy() const;

private:
    void DummyHealthChanged(float health);

    bw::Ref<DummyHordeHealth> hordeHealth_;
    bw::Subscription dummyChanged_;
};

}  // namespace Brackwater::UI
