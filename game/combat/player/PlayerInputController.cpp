/*
 * Turns touches or the mouse into steering. Update reads one of the two sources and maps it to
 * Press, Hold and Release: Press fixes the stick's centre, Hold sends the drag from it to the
 * movement part, and Release stops the player. mouseDown_ links them, since Hold does nothing
 * until a Press has been accepted. Each step also raises its event for listeners.
 */
#include "game/combat/player/PlayerInputController.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/MiscUtility.h"
#include "game/screens/hud/PlayerMovementIndicatorCanvas.h"

BW_COMPONENT_NAMED(Brackwater::Player::PlayerInputController, PlayerInputController);

namespace Brackwater::Player {

void PlayerInputController::Awake() {
    if (!CreateSingleton()) return;
}

void PlayerInputController::Start() {
    // Read in Start because PlayerController fills its references in Awake. Without a movement
    // part the events are still raised, but nothing is steered.
    if (auto* hub = PlayerController::Instance()) playerMovement_ = hub->PlayerMovementController();
    if (auto* indicator = UI::PlayerMovementIndicatorCanvas::Instance())
        indicator->AttachToPlayer(this, gameObject()->GetComponent<PlayerMovementController>());
}

void PlayerInputController::OnDisable() {
    // A player captured by the exit or switched off leaves no ring on the screen.
    if (auto* indicator = UI::PlayerMovementIndicatorCanvas::Instance()) indicator->Deactivate(this);
}

void PlayerInputController::OnDestroy() {
    if (auto* indicator = UI::PlayerMovementIndicatorCanvas::Instance()) indicator->Deactivate(this);
}

void PlayerInputController::Update() {
    if (readsTouches_) {
        if (bw::Input::TouchCount() == 0) return;
        // Only the first finger steers; a second one never takes the stick over.
        bw::Touch t = bw::Input::GetTouch(0);
        bw::Vector3 p(t.position.x, t.position.y, 0);
        // The frame a touch begins only sets the centre; steering starts with the next phase. A
        // cancelled touch counts as a lift, so an interruption doesn't leave the player running.
        switch (t.phase) {
            case bw::TouchPhase::Began:
                Press(p);
                break;
            case bw::TouchPhase::Moved:
            case bw::TouchPhase::Stationary:
                Hold(p);
                break;
            case bw::TouchPhase::Ended:
            case bw::TouchPhase::Canceled:
                Release();
                break;
        }
        return;
    }
    bw::Vector3 p = bw::Input::MousePosition();
    if (bw::Input::GetMouseButtonDown(0)) Press(p);
    // The second test covers a click pressed and let go within one frame, so press, hold and
    // release still run in that order.
    if (bw::Input::GetMouseButton(0) || bw::Input::GetMouseButtonDown(0)) Hold(p);
    if (bw::Input::GetMouseButtonUp(0)) Release();
}

void PlayerInputController::Press(bw::Vector3 p) {
    // A press on the interface leaves mouseDown_ false, so dragging on from a button doesn't
    // steer.
    if (MiscUtility::IsPointerOverUIObject()) return;
    mousePosition_ = p;
    mouseDown_ = true;
    OnMouseDown.Raise(bw::Vector2(p.x, p.y));
}

void PlayerInputController::Hold(bw::Vector3 p) {
    if (!mouseDown_) return;
    // Screen y becomes world z, so dragging up the screen heads along positive z. Pressed at (200,
    // 300) and held at (255, 300), the drag is (55, 0, 0) and the amount 55 / 110 = 0.5; from 110
    // units on it stays at 1.
    bw::Vector3 drag(p.x - mousePosition_.x, 0, p.y - mousePosition_.y);
    float amount = std::clamp(drag.Magnitude() / MaxMoverDistance, 0.0f, 1.0f);
    if (auto* movement = playerMovement_.Get()) movement->ChangeHeading(drag, amount);
    OnMouseHeld.Raise(bw::Vector2(p.x, p.y));
}

void PlayerInputController::Release() {
    mouseDown_ = false;
    // Passes the current facing with speed 0, so the player stops without turning.
    if (auto* movement = playerMovement_.Get()) movement->ChangeHeading(transform()->Forward(), 0);
    OnMouseUp.Raise();
}

namespace {
// The choice of input source is static, so an engine reset returns it to the mouse, and touch has
// to be chosen again after that.
[[maybe_unused]] const bool kResetHook =
    bw::Engine::AddResetHook([] { PlayerInputController::SetReadsTouches(false); });
}  // namespace
}  // namespace Brackwater::Player
