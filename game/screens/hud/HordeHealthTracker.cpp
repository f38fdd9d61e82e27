/*
 * Keeps one dummy health alive per run of overlapping hordes and ties it to the bar. The first
 * horde creates the dummy, later ones only add to it, and when the combined health reaches zero
 * the dummy is dropped and the HUD restored.
 */
#include "game/screens/hud/HordeHealthTracker.h"

#include "engine/core/GameObject.h"
#include "game/screens/hud/DummyHordeHealth.h"
#include "game/screens/hud/InGameUICanvasController.h"

BW_COMPONENT_NAMED(Brackwater::UI::HordeHealthTracker, HordeHealthTracker);

namespace Brackwater::UI {

DummyHordeHealth* HordeHealthTracker::CurrentDummy() const {
    return hordeHealth_.Get();
}

void HordeHealthTracker::AttachHorde(bw::Event<float>& hordeHealthChanged) {
    if (DummyHordeHealth* dummy = hordeHealth_.Get()) {
        dummy->AddHorde(hordeHealthChanged);
        return;
    }
    auto* dummy = gameObject()->AddComponent<DummyHordeHealth>();
    hordeHealth_ = dummy;
    dummyChanged_ = dummy->OnHealthChanged.Subscribe([this](float h) { DummyHealthChanged(h); });
    // The horde joins before the bar is initialized, so the bar starts from 1000 of 1000.
    dummy->AddHorde(hordeHealthChanged);
    Initialize(*dummy);
}

void HordeHealthTracker::DummyHealthChanged(float health) {
    if (health > 0) return;
    dummyChanged_.Reset();
    if (DummyHordeHealth* dummy = hordeHealth_.Get()) bw::Object::Destroy(dummy);
    // The emptied reference makes the next AttachHorde build a new dummy.
    hordeHealth_ = bw::Ref<DummyHordeHealth>();
    if (auto* hud = gameObject()->GetComponentInParent<InGameUICanvasController>()) hud->DeactivateHordeBar();
    gameObject()->SetActive(false);
}

}  // namespace Brackwater::UI
