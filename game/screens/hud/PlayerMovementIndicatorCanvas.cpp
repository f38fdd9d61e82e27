/*
 * Turns the attached player's touch events into a ring and a knob on screen. A press places the
 * ring and records the starting point, held input moves the knob by the clamped offset from that
 * point, and release hides the ring. Two switches act separately: the player's ability to move
 * controls the root, and the movement setting decides whether a press may show the ring. Attaching
 * a player first detaches the previous one, so input from only one player is followed.
 */
#include "game/screens/hud/PlayerMovementIndicatorCanvas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/player/PlayerInputController.h"
#include "game/combat/player/PlayerMovementController.h"
#include "game/core/WorldGameSettingsHandler.h"

BW_COMPONENT_NAMED(Brackwater::UI::PlayerMovementIndicatorCanvas, PlayerMovementIndicatorCanvas);

namespace Brackwater::UI {

void PlayerMovementIndicatorCanvas::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "rootTransform", rootTransform);
    bw::Field(v, "backgroundTransform", backgroundTransform);
    bw::Field(v, "moverTransform", moverTransform);
}

void PlayerMovementIndicatorCanvas::Awake() {
    CreateSingleton(true);
}

void PlayerMovementIndicatorCanvas::Start() {
    settings_ = Managers::WorldGameSettingsHandler::OnMovementEnabledStatusChanged.Subscribe(
        [this](bool enabled) { MovementStatusChanged(enabled); });
    // The event reports only later changes, so the present setting is applied once by hand.
    MovementStatusChanged(Managers::WorldGameSettingsHandler::IsMovementEnabled());
    ShowBackground(false);
    // A player attached before this first frame keeps the root its movement asked for.
    if (bw::GameObject* root = rootTransform.Get()) root->SetActive(rootShown_);
}

void PlayerMovementIndicatorCanvas::ShowBackground(bool on) {
    if (bw::Transform* bg = backgroundTransform.Get()) bg->gameObject()->SetActive(on);
}

void PlayerMovementIndicatorCanvas::AttachToPlayer(Player::PlayerInputController* playerInput,
                                                   Player::PlayerMovementController* movement) {
    // Called without an argument, this detaches whoever is attached.
    Deactivate();
    currentPlayerInput_ = playerInput;
    currentPlayerMovement_ = movement;
    if (playerInput) {
        down_ = playerInput->OnMouseDown.Subscribe([this](bw::Vector2 p) { MouseDown(p); });
        held_ = playerInput->OnMouseHeld.Subscribe([this](bw::Vector2 p) { MouseHeld(p); });
        up_ = playerInput->OnMouseUp.Subscribe([this] { MouseUp(); });
    }
    if (movement)
        canMove_ = movement->OnCanMoveStatusChanged.Subscribe([this](bool c) { CanMoveStatusChanged(c); });
    ShowBackground(false);
    // Read directly because the subscription only tells of changes from now on; without a movement
    // controller the root stays hidden.
    rootShown_ = movement && movement->CanMove();
    if (bw::GameObject* root = rootTransform.Get()) root->SetActive(rootShown_);
}

void PlayerMovementIndicatorCanvas::Deactivate(Player::PlayerInputController* from) {
    // Lets a departing player detach safely late: if a new player has already attached, the old
    // one's call carries a different input and leaves the new subscriptions alone.
    if (from && from != currentPlayerInput_.Get()) return;
    // A subscription to a player already gone has nothing left to remove.
    if (currentPlayerInput_) {
        down_.Reset();
        held_.Reset();
        up_.Reset();
    }
    if (currentPlayerMovement_) canMove_.Reset();
    ShowBackground(false);
    rootShown_ = false;
    if (bw::GameObject* root = rootTransform.Get()) root->SetActive(false);
}

void PlayerMovementIndicatorCanvas::MouseDown(bw::Vector2 point) {
    bw::Transform* bg = backgroundTransform.Get();
    if (!bg) return;
    // The ring is moved before it is shown, so it does not appear at the previous touch first. The
    // touch point serves directly as a world position.
    PlaceAt(*bg, {point.x, point.y, 0});
    downPoint_ = point;
    if (!bg->gameObject()->ActiveSelf() && isActive_) ShowBackground(true);
}

void PlayerMovementIndicatorCanvas::MouseHeld(bw::Vector2 point) {
    bw::Transform* bg = backgroundTransform.Get();
    bw::Transform* knob = moverTransform.Get();
    if (!bg || !knob) return;
    bw::Vector2 d{point.x - downPoint_.x, point.y - downPoint_.y};
    // Limits the length and keeps the direction: a drag of (300, 400) is 500 long and becomes (66,
    // 88), which is 110 long.
    if (d.Magnitude() > MaxMoverDistance) d = d.Normalized() * MaxMoverDistance;
    // The knob's box sits on the ring's centre, in the ring's units (the canvas may be scaled).
    auto* box = knob->gameObject()->GetComponent<bw::RectTransform>();
    const float scale = bg->LossyScale().x;
    // Dividing by the ring's scale keeps the knob's reach the same on screen: at scale 2 the
    // offset (66, 88) is stored as (33, 44). A scale of zero or less cannot be divided by, so the
    // offset is then used unscaled.
    if (box && scale > 0)
        box->SetAnchoredPosition({d.x / scale, d.y / scale});
    else
        knob->SetLocalPosition({d.x, d.y, 0});
}

void PlayerMovementIndicatorCanvas::PlaceAt(bw::Transform& t, bw::Vector3 world) {
    // Through its anchors: a box that has not been laid out yet (the ring at the first touch) would
    // otherwise be put back on its anchor by its first layout.
    auto* box = t.gameObject()->GetComponent<bw::RectTransform>();
    auto* parentBox = t.Parent() ? t.Parent()->gameObject()->GetComponent<bw::RectTransform>() : nullptr;
    if (!box || !parentBox) {
        t.SetPosition(world);
        return;
    }
    bw::Vector2 local = parentBox->WorldToLocal(world);
    bw::Rect r = parentBox->LocalRect();
    // The anchor reference as a fraction of the parent: the point between both anchors at the
    // pivot's share. When the anchors coincide it is simply the anchor.
    bw::Vector2 a{box->AnchorMin().x + (box->AnchorMax().x - box->AnchorMin().x) * box->Pivot().x,
                  box->AnchorMin().y + (box->AnchorMax().y - box->AnchorMin().y) * box->Pivot().y};
    // The anchored position is the distance from that reference point. For a parent spanning -500
    // to 500 and a target at 120, centred anchors give 120, while anchors at the left edge give
    // 620.
    box->SetAnchoredPosition({local.x - (r.x + r.width * a.x), local.y - (r.y + r.height * a.y)});
}

void PlayerMovementIndicatorCanvas::MouseUp() {
    if (bw::Transform* bg = backgroundTransform.Get(); bg && bg->gameObject()->ActiveSelf())
        ShowBackground(false);
}

void PlayerMovementIndicatorCanvas::CanMoveStatusChanged(bool canMove) {
    // Repeated reports of the same state leave the root untouched.
    if (canMove == rootShown_) return;
    rootShown_ = canMove;
    if (bw::GameObject* root = rootTransform.Get()) root->SetActive(canMove);
}

void PlayerMovementIndicatorCanvas::MovementStatusChanged(bool enabled) {
    isActive_ = enabled;
    // Switching the setting off in mid-drag hides the ring at once. Switching it on shows nothing
    // until the next press.
    if (!enabled) ShowBackground(false);
}

}  // namespace Brackwater::UI
