/*
 * Waits until remote config is ready, then subscribes to the loot factor and copies each value it
 * receives into the static rarity multiplier that RarityMultiplier returns.
 */
#include "game/core/CohortexManager.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/core/DVR.h"

namespace Brackwater::Managers {

BW_COMPONENT_NAMED(Brackwater::Managers::CohortexManager, CohortexManager);

void CohortexManager::Awake() {
    CreateSingleton(true);
}

void CohortexManager::Start() {
    if (Instance() != this) return;  // a second manager, on its way out
    bw::RemoteConfig& remote = bw::Platform::Remote();
    if (remote.IsInitialized()) {
        OnInitialized();
        return;
    }
    initialized_ = remote.OnInitialized.Subscribe([this] { OnInitialized(); });
}

void CohortexManager::OnInitialized() {
    // The wait is over; dropping this subscription keeps a later signal from binding the factor
    // again.
    initialized_.Reset();
    lootFactor_ = DVR::LootFactor().Subscribe(
        [](const int& factor) { rarityMultiplier_ = static_cast<float>(factor); }, true);
}

namespace {
[[maybe_unused]] const bool kResetClassStateHook =
    bw::Engine::AddResetHook(&CohortexManager::ResetClassState);
}  // namespace
}  // namespace Brackwater::Managers
