/*
 * A weapon definition of its own type that adds nothing to ScriptableWeapon.
 */
#pragma once
#include "game/items/ScriptableWeapon.h"

namespace Brackwater::GeneralGameplay {

class ScriptableBomb final : public ScriptableWeapon {};

}  // namespace Brackwater::GeneralGameplay
