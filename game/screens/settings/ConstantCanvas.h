#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace bw {
class Button;
class GameObject;
class Slider;
class Toggle;
}  // namespace bw

namespace Brackwater::UI {

// The settings overlay, kept for the whole app run: the cog opens a panel with the two volume sliders and
// the vibration and joystick toggles; while it is open game time stands still, the player cannot move and
// the music is muffled.
class ConstantCanvas : public bw::Component {
public:
    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void OnSFXSliderChanged(float value);
    void OnMusicSliderChanged(float value);
    void OnHapticToggleChanged(bool status);
    void OnMovementToggleChanged(bool status);
    void OnSettingsCogPressed();
    void OnExitButtonPressed();
    void OnCommunityButtonPressed();

    bool IsOpen() const;

    bw::Ref<bw::Toggle> hapticToggle;
    bw::Ref<bw::Toggle> movementToggle;
    bw::Ref<bw::GameObject> hapticToggleOn, hapticToggleOff, movementToggleOn, movementToggleOff;
    bw::Ref<bw::Slider> volumeSlider;
    bw::Ref<bw::Slider> musicSlider;
    bw::Ref<bw::GameObject> settingsParent;
    // The controls whose presses reach the handlers above.
    bw::Ref<bw::Button> cogButton, exitButton, communityButton;
    std::string communityLink = "https://brackwater.example/community";

private:
    void RefreshHapticToggle();
    void RefreshMovementToggle();

    std::vector<bw::Subscription> controls_;
};

}  // namespace Brackwater::UI
