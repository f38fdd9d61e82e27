/*
 * Hooks button and toggle events to one static play call, which checks two switches and a time
 * limit before handing a preset's numbers to the engine. The switch and the last play time are
 * class-wide, so playing needs no instance.
 */
#include "game/core/HapticManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/feedback/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/core/UICanvasManager.h"
#include "game/core/WorldGameSettingsHandler.h"

namespace Brackwater::Managers {

BW_COMPONENT_NAMED(Brackwater::Managers::HapticManager, HapticManager);

// The enum value is the row index, so rows must stay in enum order, one for each value.
const HapticManager::Preset& HapticManager::PresetOf(HapticType type) {
    static const Preset presets[] = {
        {0, 0.05f, 0.1f, 0.05f},    // CollectItem
        {1, 0.075f, 0.1f, 0.05f},   // PressButton
        {2, 0.035f, 0.1f, 0.012f},  // FireWeapon
        {3, 0.05f, 0.1f, 0.012f},   // HitMelee
    };
    return presets[static_cast<int>(type)];
}

void HapticManager::Start() {
    if (Instance() != this) return;
    auto* registry = UI::UICanvasManager::Instance();
    if (!registry) return;
    // Only what exists now: buttons and toggles made later get no listener.
    for (bw::Button* b : registry->gameObject()->GetComponentsInChildren<bw::Button>(true))
        listeners_.push_back(b->OnClick.Subscribe([] { PlayHaptic(HapticType::PressButton); }));
    for (bw::Toggle* t : registry->gameObject()->GetComponentsInChildren<bw::Toggle>(true))
        listeners_.push_back(t->OnValueChanged.Subscribe([](bool) { PlayHaptic(HapticType::PressButton); }));
}

void HapticManager::PlayHaptic(HapticType type) {
    if (!isActive_ || !WorldGameSettingsHandler::IsHapticEnabled()) return;
    // Game time: while the game is paused, at most one vibration plays.
    const double now = bw::Time::TimeSinceStart();
    // All types share this limit: after a pick-up at 10.0 s, a shot at 10.05 s is dropped. A
    // dropped call leaves the time as it was, so steady calls can't block vibration for good.
    if (now < lastHapticTime_ + kMinInterval) return;
    lastHapticTime_ = now;
    const Preset& p = PresetOf(type);
    bw::Haptics::PlayConstant(p.patternIndex, p.amplitude, p.frequency, p.duration);
}

void HapticManager::ResetClassState() {
    isActive_ = true;
    lastHapticTime_ = 0;
}

namespace {
// The constant exists for its initializer, which registers the reset during static initialization.
[[maybe_unused]] const bool kResetClassStateHook = bw::Engine::AddResetHook(&HapticManager::ResetClassState);
}  // namespace
}  // namespace Brackwater::Managers
