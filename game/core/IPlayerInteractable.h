#pragma once

namespace Brackwater::Player {
class PlayerController;
}

namespace Brackwater::GeneralGameplay {

// Told by the player's trigger volumes when a collider of the implementer's rigid body enters or leaves
// them (the pick-ups).
class IPlayerInteractable {
public:
    virtual ~IPlayerInteractable() = default;
    virtual void OnPlayerEnteredZone(Player::PlayerController& player) = 0;
    virtual void OnPlayerExitZone(Player::PlayerController& player) = 0;
};

}  // namespace Brackwater::GeneralGameplay
