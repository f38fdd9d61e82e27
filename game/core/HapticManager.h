#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

namespace Brackwater::Managers {

// The scene's vibration presets. Vibration plays at most once per 0.075 s of game time, only while both
// the class-wide switch and the player's vibration setting are on; every button and toggle of the scene's
// screens vibrates when pressed.
class HapticManager : public bw::Component, public bw::Singleton<HapticManager> {
public:
    enum class HapticType { CollectItem = 0, PressButton = 1, FireWeapon = 2, HitMelee = 3 };

    struct Preset {
        int patternIndex;
        float amplitude;
        float frequency;
        float duration;
    };
    static constexpr float kMinInterval = 0.075f;
    static const Preset& PresetOf(HapticType type);

    // The registered manager, else the first one in the loaded scenes (then cached).
    static HapticManager* Instance() { return InstanceOrFind(); }

    void Awake() override { CreateSingleton(); }
    void Start() override;

    static bool IsActive() { return isActive_; }
    static void SetHapticActiveStatus(bool status) { isActive_ = status; }
    static double LastHapticTime() { return lastHapticTime_; }
    static void PlayHaptic(HapticType type);
    // As a new app run starts (tests).
    static void ResetClassState();

    void OnButtonPressed() { PlayHaptic(HapticType::PressButton); }
    void OnButtonPressed(bool) { PlayHaptic(HapticType::PressButton); }

private:
    std::vector<bw::Subscription> listeners_;
    static inline bool isActive_ = true;
    static inline double lastHapticTime_ = 0;
};

}  // namespace Brackwater::Managers
