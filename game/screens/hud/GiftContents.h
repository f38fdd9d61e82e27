#pragma once
#include <memory>

#include "game/items/ScriptableLootTable.h"

namespace Brackwater::UI {

// What an opened gift gives: the bundle rolled from its table, every item handed to its inventory or
// currency at once (valuables as cash), all weapons at the one level the seed gives.
class GiftContents {
public:
    struct Granted {
        std::shared_ptr<GeneralGameplay::ScriptableLootTable::DropRarity> drop;  // none when nothing rolled
        int weaponLevel = 1;
    };
    static Granted Grant(GeneralGameplay::ScriptableLootTable& lootTable, int seed);
};

}  // namespace Brackwater::UI
