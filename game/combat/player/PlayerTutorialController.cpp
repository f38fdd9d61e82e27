#include "game/combat/player/PlayerTutorialController.h"

BW_COMPONENT_NAMED(Brackwater::Player::Tutorial::PlayerTutorialController, PlayerTutorialController);
