#pragma once
#include "engine/audio/Bus.h"
#include "engine/core/Event.h"

namespace Brackwater::Managers {

// The player's settings, class-wide: the two volumes, the graphics quality, the on-screen joystick and
// vibration. Stored at once on every change and applied to the buses, the quality level and the frame
// rate. The loader reads and applies everything at each of its wakes.
class WorldGameSettingsHandler {
public:
    static constexpr const char* kSFXLevelKey = "SFXLevel";
    static constexpr const char* kMusicLevelKey = "MusicLevel";
    static constexpr const char* kQualityLevelKey = "QualityLevel";
    static constexpr const char* kMovementEnabledKey = "MovementEnabled";
    static constexpr const char* kHapticEnabledKey = "HapticEnabled";
    static constexpr const char* kSFXBus = "bus:/SFX";
    static constexpr const char* kMusicBus = "bus:/Music";
    static constexpr int kMaxFrameRate = 60;

    static void Initialize();

    static float SFXLevel() { return sfxLevel_; }
    static float MusicLevel() { return musicLevel_; }
    static int QualityLevel() { return qualityLevel_; }
    static bool IsMovementEnabled() { return isMovementEnabled_; }
    static bool IsHapticEnabled() { return isHapticEnabled_; }

    static void SetVolumeLevel(float value01);
    static void SetMusicVolumeLevel(float value01);
    static void SetMovementActivationStatus(bool status);
    static void SetHapticActivationStatus(bool status);

    // The level a device gets when none is stored: 1 with shadows on Vulkan, else 0.
    static int DeviceQualityLevel(bool supportsShadows, bool vulkan);
    // The refresh rate as a fraction of whole numbers, truncated, capped at 60; an unknown rate counts as 60.
    static int TargetFrameRateFor(int refreshNumerator, int refreshDenominator);

    static inline bw::Event<float> OnSFXValueChanged;
    static inline bw::Event<float> OnMusicValueChanged;
    static inline bw::Event<bool> OnMovementEnabledStatusChanged;
    static inline bw::Event<bool> OnHapticStatusChanged;

    // The values as before the first Initialize of an app run (tests).
    static void ResetClassState();

private:
    static inline float sfxLevel_ = 1;
    static inline float musicLevel_ = 1;
    static inline int qualityLevel_ = 1;
    static inline bool isMovementEnabled_ = true;
    static inline bool isHapticEnabled_ = true;
    static inline bw::Bus sfxBus_;
    static inline bw::Bus musicBus_;
};

}  // namespace Brackwater::Managers
