#include "game/combat/player/PlayerInteractionController.h"

BW_COMPONENT_NAMED(Brackwater::Player::PlayerInteractionController, PlayerInteractionController);
