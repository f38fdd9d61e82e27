/*
 * Registers ScriptableGun as an asset type under its short name.
 */
#include "game/items/ScriptableGun.h"

namespace Brackwater::GeneralGameplay {

BW_ASSET_NAMED(Brackwater::GeneralGameplay::ScriptableGun, ScriptableGun);

}  // namespace Brackwater::GeneralGameplay
