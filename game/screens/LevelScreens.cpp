#include "game/screens/LevelScreens.h"

#include "engine/core/GameObject.h"

namespace Brackwater::UI {

BW_COMPONENT(InGameUICanvasController);

}  // namespace Brackwater::UI
