/*
 * Eases a progress bar towards the figure that SceneLoadManager reports and shows one random tip.
 * Start zeroes the bar and pauses all sound, then Update moves the shown value after the loader's
 * each frame until the shared static flag gameLoaded_ is set. That flag is set here when the bar
 * is full, or from outside by SceneLoadManager::FinishLoading.
 */
#include "game/core/LoadScreenControl.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/SceneLoadManager.h"

namespace Brackwater::UI {

BW_COMPONENT(LoadScreenControl);

void LoadScreenControl::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "fillBarImage", fillBarImage);
    bw::Field(v, "tipText", tipText);
    bw::Field(v, "allTips", allTips);
}

void LoadScreenControl::Awake() {
    // The flag is static and outlives a loading screen, so a new one must clear it or its Update
    // would return at once.
    gameLoaded_ = false;
}

void LoadScreenControl::Start() {
    currentDisplayProgress_ = targetDisplayProgress_ = 0;
    if (bw::Slider* bar = fillBarImage.Get()) bar->SetValueWithoutNotify(0);
    if (bw::Text* tip = tipText.Get(); tip && !allTips.empty())
        tip->SetText(
            allTips[static_cast<std::size_t>(bw::Random::Range(0, static_cast<int>(allTips.size())))]);
    // The loader's activation step resumes it.
    bw::AudioSystem::SetPaused(true);
}

void LoadScreenControl::Update() {
    if (gameLoaded_) return;
    auto* loader = Managers::SceneLoadManager::Instance();
    if (!loader) return;
    targetDisplayProgress_ = loader->CurrentTotalLoadProgress();
    if (currentDisplayProgress_ == targetDisplayProgress_) return;
    // The bar moves at most 2 units per second.
    currentDisplayProgress_ =
        bw::Mathf::MoveTowards(currentDisplayProgress_, targetDisplayProgress_, 2.0f * bw::Time::DeltaTime());
    if (bw::Slider* bar = fillBarImage.Get()) bar->SetValueWithoutNotify(currentDisplayProgress_);
    // From here on Update does nothing, even if the loader's figure changes again.
    if (currentDisplayProgress_ >= 1.0f) gameLoaded_ = true;
}

namespace {
// The variable exists only so that its initialiser registers the hook at program start.
[[maybe_unused]] const bool kResetHook =
    bw::Engine::AddResetHook([] { LoadScreenControl::SetGameLoaded(false); });
}  // namespace
}  // namespace Brackwater::UI
