#include "game/core/WorldGameSettingsHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/QualitySettings.h"
#include "engine/store/Prefs.h"
#include "game/core/HapticManager.h"

namespace Brackwater::Managers {

namespace {
// A damaged store may hold anything; a volume outside 0..1 (or not a number) is read clamped.
float ReadVolume(const char* key) {
    float v = bw::Prefs::GetFloat(key, 1.0f);
    return std::isfinite(v) ? bw::Mathf::Clamp01(v) : 1.0f;
}

// A bus the sound data lacks was reported once by the audio system; it is skipped, never used.
void ApplyVolume(bw::Bus& bus, float volume) {
    if (bus) bus.SetVolume(volume);
}
}  // namespace

int WorldGameSettingsHandler::DeviceQualityLevel(bool supportsShadows, bool vulkan) {
    return supportsShadows && vulkan ? 1 : 0;
}

int WorldGameSettingsHandler::TargetFrameRateFor(int refreshNumerator, int refreshDenominator) {
    if (refreshNumerator <= 0 || refreshDenominator <= 0) return kMaxFrameRate;
    return std::min(refreshNumerator / refreshDenominator, kMaxFrameRate);
}

void WorldGameSettingsHandler::Initialize() {
    // Without a sound system (tools, some tests) there is nothing to look up or to apply.
    sfxBus_ = bw::AudioSystem::IsInitialized() ? bw::AudioSystem::GetBus(kSFXBus) : bw::Bus{};
    musicBus_ = bw::AudioSystem::IsInitialized() ? bw::AudioSystem::GetBus(kMusicBus) : bw::Bus{};

    sfxLevel_ = ReadVolume(kSFXLevelKey);
    musicLevel_ = ReadVolume(kMusicLevelKey);

    qualityLevel_ = bw::Prefs::GetInt(kQualityLevelKey, -1);
    if (qualityLevel_ == -1)
        qualityLevel_ = DeviceQualityLevel(bw::GraphicsDevice::SupportsShadows(),
                                           bw::GraphicsDevice::GetApi() == bw::GraphicsDevice::Api::Vulkan);
    bw::Prefs::SetInt(kQualityLevelKey, qualityLevel_);
    // An out-of-range stored level is applied clamped and stays stored as it was.
    bw::QualitySettings::SetQualityLevel(std::clamp(qualityLevel_, 0, bw::QualitySettings::kLevelCount - 1),
                                         true);

    bw::Time::SetTargetFrameRate(TargetFrameRateFor(bw::GraphicsDevice::RefreshRate(), 1));

    ApplyVolume(sfxBus_, sfxLevel_);
    ApplyVolume(musicBus_, musicLevel_);

    isMovementEnabled_ = bw::Prefs::GetInt(kMovementEnabledKey, 1) == 1;
    const bool haptic = bw::Prefs::GetInt(kHapticEnabledKey, 1) == 1;
    HapticManager::SetHapticActiveStatus(haptic);
    isHapticEnabled_ = haptic;
}

void WorldGameSettingsHandler::SetVolumeLevel(float value01) {
    sfxLevel_ = std::isfinite(value01) ? bw::Mathf::Clamp01(value01) : sfxLevel_;
    bw::Prefs::SetFloat(kSFXLevelKey, sfxLevel_);
    OnSFXValueChanged.Raise(sfxLevel_);
    ApplyVolume(sfxBus_, sfxLevel_);
}

void WorldGameSettingsHandler::SetMusicVolumeLevel(float value01) {
    musicLevel_ = std::isfinite(value01) ? bw::Mathf::Clamp01(value01) : musicLevel_;
    bw::Prefs::SetFloat(kMusicLevelKey, musicLevel_);
    OnMusicValueChanged.Raise(musicLevel_);
    ApplyVolume(musicBus_, musicLevel_);
}

void WorldGameSettingsHandler::SetMovementActivationStatus(bool status) {
    bw::Prefs::SetInt(kMovementEnabledKey, status ? 1 : 0);
    isMovementEnabled_ = status;
    OnMovementEnabledStatusChanged.Raise(status);
}

void WorldGameSettingsHandler::SetHapticActivationStatus(bool status) {
    bw::Prefs::SetInt(kHapticEnabledKey, status ? 1 : 0);
    isHapticEnabled_ = status;
    // The class-wide switch follows at once, so switching vibration back on works before the next loader.
    HapticManager::SetHapticActiveStatus(status);
    OnHapticStatusChanged.Raise(status);
}

void WorldGameSettingsHandler::ResetClassState() {
    sfxLevel_ = 1;
    musicLevel_ = 1;
    qualityLevel_ = 1;
    isMovementEnabled_ = true;
    isHapticEnabled_ = true;
    sfxBus_ = {};
    musicBus_ = {};
}

namespace {
[[maybe_unused]] const bool kResetClassStateHook =
    bw::Engine::AddResetHook(&WorldGameSettingsHandler::ResetClassState);
}  // namespace
}  // namespace Brackwater::Managers
