/*
 * Registers ScriptableBomb as an asset type under its short name.
 */
#include "game/items/ScriptableBomb.h"

namespace Brackwater::GeneralGameplay {

BW_ASSET_NAMED(Brackwater::GeneralGameplay::ScriptableBomb, ScriptableBomb);

}  // namespace Brackwater::GeneralGameplay
