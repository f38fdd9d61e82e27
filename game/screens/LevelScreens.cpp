#include "game/screens/LevelScreens.h"

#include "engine/core/GameObject.h"

namespace Brackwater::UI {

BW_COMPONENT(WinGameCanvas);
BW_COMPONENT(FailGameCanvas);

}  // namespace Brackwater::UI
