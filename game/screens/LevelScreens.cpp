#include "game/screens/LevelScreens.h"

#include "engine/core/GameObject.h"

namespace Brackwater::UI {

}  // namespace Brackwater::UI
