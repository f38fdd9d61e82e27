#pragma once
#include "game/items/ScriptableLootTable.h"

namespace Brackwater::UI {

// What an opened gift gives: the bundle rolled from its table, every item handed to its inventory or
// currency at once (valuables as cash), all weapons at the one level the seed gives.
class GiftContents {
public:
    static std::shared_ptr<GeneralGameplay::ScriptableLootTable::DropRarity> Grant(
        GeneralGameplay::ScriptableLootTable& lootTable, int seed);
};

}  // namespace Brackwater::UI
