#pragma once
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "game/combat/player/PlayerInputController.h"
#include "game/combat/player/PlayerMovementController.h"

namespace bw {
class GameObject;
class Transform;
}  // namespace bw

namespace Brackwater::UI {

// The floating joystick under the finger: the ring where the drag began and the knob held within its
// radius. Kept across scene loads; serves whichever player is alive.
class PlayerMovementIndicatorCanvas : public bw::Component,
                                      public bw::Singleton<PlayerMovementIndicatorCanvas> {
public:
    static inline float MaxMoverDistance = 110.0f;

    bw::Ref<bw::GameObject> rootTransform;
    bw::Ref<bw::Transform> backgroundTransform;
    bw::Ref<bw::Transform> moverTransform;

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

    void AttachToPlayer(Player::PlayerInputController* playerInput,
                        Player::PlayerMovementController* movement);
    // Detaches from the attached player; a call on behalf of another input is ignored.
    void Deactivate(Player::PlayerInputController* from = nullptr);

    void MouseDown(bw::Vector2 point);
    void MouseHeld(bw::Vector2 point);
    void MouseUp();
    void CanMoveStatusChanged(bool canMove);
    void MovementStatusChanged(bool enabled);

    bool IsActive() const { return isActive_; }
    Player::PlayerInputController* CurrentPlayerInput() const { return currentPlayerInput_.Get(); }

private:
    void ShowBackground(bool on);
    static void PlaceAt(bw::Transform& t, bw::Vector3 world);

    bw::Ref<Player::PlayerInputController> currentPlayerInput_;
    bw::Ref<Player::PlayerMovementController> currentPlayerMovement_;
    bool isActive_ = true;
    bool rootShown_ = false;
    bw::Vector2 downPoint_;
    bw::Subscription down_, held_, up_, canMove_, settings_;
};

}  // namespace Brackwater::UI
