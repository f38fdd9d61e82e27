/*
 * Connects the settings panel's controls to WorldGameSettingsHandler, which holds the values, and
 * pauses play while the panel is open. Start shows the stored settings first and subscribes
 * afterwards; control changes then go to the handler, and the toggles are redrawn from what it
 * reports. The cog and exit handlers form a pair: the movement blocker, the muffler and the zero
 * time scale set by one are undone by the other. OnDisable takes the exit path if the panel is
 * still open.
 */
#include "game/screens/settings/ConstantCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/AudioManager.h"
#include "game/core/WorldGameSettingsHandler.h"

namespace Brackwater::UI {

BW_COMPONENT_NAMED(Brackwater::UI::ConstantCanvas, ConstantCanvas);

using Managers::WorldGameSettingsHandler;

void ConstantCanvas::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "hapticToggle", hapticToggle);
    bw::Field(v, "movementToggle", movementToggle);
    bw::Field(v, "hapticToggleOn", hapticToggleOn);
    bw::Field(v, "hapticToggleOff", hapticToggleOff);
    bw::Field(v, "movementToggleOn", movementToggleOn);
    bw::Field(v, "movementToggleOff", movementToggleOff);
    bw::Field(v, "volumeSlider", volumeSlider);
    bw::Field(v, "musicSlider", musicSlider);
    bw::Field(v, "settingsParent", settingsParent);
    bw::Field(v, "cogButton", cogButton);
    bw::Field(v, "exitButton", exitButton);
    bw::Field(v, "communityButton", communityButton);
    bw::Field(v, "communityLink", communityLink);
}

void ConstantCanvas::Awake() {
    bw::SceneManager::DontDestroyOnLoad(gameObject());
}

void ConstantCanvas::Start() {
    RefreshHapticToggle();
    RefreshMovementToggle();
    if (auto* s = volumeSlider.Get()) {
        // The stored level is put in silently and before subscribing, so showing it does not count
        // as a player's change and is not written back to the settings.
        s->SetValueWithoutNotify(WorldGameSettingsHandler::SFXLevel());
        controls_.push_back(s->OnValueChanged.Subscribe([this](float v) { OnSFXSliderChanged(v); }));
    }
    if (auto* s = musicSlider.Get()) {
        s->SetValueWithoutNotify(WorldGameSettingsHandler::MusicLevel());
        controls_.push_back(s->OnValueChanged.Subscribe([this](float v) { OnMusicSliderChanged(v); }));
    }
    if (auto* t = hapticToggle.Get())
        controls_.push_back(t->OnValueChanged.Subscribe([this](bool on) { OnHapticToggleChanged(on); }));
    if (auto* t = movementToggle.Get())
        controls_.push_back(t->OnValueChanged.Subscribe([this](bool on) { OnMovementToggleChanged(on); }));
    if (auto* b = cogButton.Get())
        controls_.push_back(b->OnClick.Subscribe([this] { OnSettingsCogPressed(); }));
    if (auto* b = exitButton.Get())
        controls_.push_back(b->OnClick.Subscribe([this] { OnExitButtonPressed(); }));
    if (auto* b = communityButton.Get())
        controls_.push_back(b->OnClick.Subscribe([this] { OnCommunityButtonPressed(); }));
}

// An overlay switched off or destroyed while open would leave the player stopped and time frozen.
void ConstantCanvas::OnDisable() {
    if (IsOpen()) OnExitButtonPressed();
}

void ConstantCanvas::RefreshHapticToggle() {
    // The state is read back from the settings rather than passed in, so the same method serves
    // the first display in Start and every later change.
    const bool on = WorldGameSettingsHandler::IsHapticEnabled();
    if (auto* o = hapticToggleOn.Get()) o->SetActive(on);
    // The two objects get opposite states, so one of the pair is on and the other off.
    if (auto* o = hapticToggleOff.Get()) o->SetActive(!on);
    // This method also runs from inside the toggle's own change handler; a notifying setter here
    // could call that handler again.
    if (auto* t = hapticToggle.Get()) t->SetIsOnWithoutNotify(on);
}

void ConstantCanvas::RefreshMovementToggle() {
    const bool on = WorldGameSettingsHandler::IsMovementEnabled();
    if (auto* o = movementToggleOn.Get()) o->SetActive(on);
    if (auto* o = movementToggleOff.Get()) o->SetActive(!on);
    if (auto* t = movementToggle.Get()) t->SetIsOnWithoutNotify(on);
}

void ConstantCanvas::OnSFXSliderChanged(float value) {
    WorldGameSettingsHandler::SetVolumeLevel(value);
}

void ConstantCanvas::OnMusicSliderChanged(float value) {
    WorldGameSettingsHandler::SetMusicVolumeLevel(value);
}

void ConstantCanvas::OnHapticToggleChanged(bool status) {
    // The setting must be stored before the refresh, which reads it; in the other order the toggle
    // would jump back to its old state.
    WorldGameSettingsHandler::SetHapticActivationStatus(status);
    RefreshHapticToggle();
}

void ConstantCanvas::OnMovementToggleChanged(bool status) {
    WorldGameSettingsHandler::SetMovementActivationStatus(status);
    RefreshMovementToggle();
}

bool ConstantCanvas::IsOpen() const {
    auto* panel = settingsParent.Get();
    // No separate open flag is kept: the panel's active state is the answer, and a missing panel
    // counts as closed.
    return panel && panel->ActiveSelf();
}

void ConstantCanvas::OnSettingsCogPressed() {
    if (auto* panel = settingsParent.Get()) panel->SetActive(true);
    // The player and the audio manager are looked up on each press, since this canvas outlives
    // scene loads and a kept pointer could go stale. Either may be absent, and the other steps
    // still run.
    if (auto* player = Player::PlayerController::Instance())
        if (auto* movement = player->PlayerMovementController()) movement->AddMovementBlocker(this, false);
    if (auto* audio = Managers::AudioManager::Instance()) audio->AddMuffler(this);
    bw::Time::SetTimeScale(0);
}

void ConstantCanvas::OnExitButtonPressed() {
    if (auto* panel = settingsParent.Get()) panel->SetActive(false);
    // The blocker and the muffler are registered under this object, so removal has to pass the
    // same pointer that the cog handler added.
    if (auto* player = Player::PlayerController::Instance())
        if (auto* movement = player->PlayerMovementController()) movement->RemoveMovementBlocker(this);
    if (auto* audio = Managers::AudioManager::Instance()) audio->RemoveMuffler(this);
    // Time runs again even while another pause owner (an ad) is registered with the level.
    bw::Time::SetTimeScale(1);
}

void ConstantCanvas::OnCommunityButtonPressed() {
    // A link that cannot be opened leaves a warning in the log and changes nothing else.
    if (!bw::Platform::OpenUrl(communityLink))
        bw::Log::Warning("ConstantCanvas: the community link could not be opened: " + communityLink);
}

}  // namespace Brackwater::UI
