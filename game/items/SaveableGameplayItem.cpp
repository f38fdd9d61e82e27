/*
 * Registers the SaveableGameplayItem component with the engine under its short name.
 */
#include "game/items/SaveableGameplayItem.h"

namespace Brackwater::GeneralGameplay {

BW_COMPONENT_NAMED(Brackwater::GeneralGameplay::SaveableGameplayItem, SaveableGameplayItem);

}  // namespace Brackwater::GeneralGameplay
