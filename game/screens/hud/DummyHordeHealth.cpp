/*
 * Combines the remaining fractions of several hordes into one health value by summing them. A
 * horde's event updates its record, the record's own event triggers the recount, and a new horde
 * counts as full until its event says otherwise.
 */
#include "game/screens/hud/DummyHordeHealth.h"

namespace Brackwater::UI {

void HordeHealth::SetHealth(float value) {
    CurrentHealth = value;
    OnHealthChanged.Raise(value);
}

void DummyHordeHealth::AddHorde(bw::Event<float>& hordeHealthChanged) {
    auto record = std::make_unique<HordeHealth>();
    HordeHealth* r = record.get();
    r->hordeChanged = hordeHealthChanged.Subscribe([r](float fraction) { r->SetHealth(fraction); });
    r->SetHealth(1);
    hordes_.push_back(std::move(record));
    recordChanged_.push_back(r->OnHealthChanged.Subscribe([this](float) { Recompute(); }));
    Recompute();
}

void DummyHordeHealth::Recompute() {
    float sum = 0;
    for (const auto& h : hordes_) sum += h->CurrentHealth;
    // Hordes at 1 and 0.5 give 1500 of 2000.
    SetMaxHealthValue(kHealthPerHorde * static_cast<float>(hordes_.size()));
    SetHealth(kHealthPerHorde * sum);
}

}  // namespace Brackwater::UI
