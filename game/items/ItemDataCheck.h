#pragma once
#include <ostream>
#include <string>

namespace Brackwater::GeneralGameplay {

// Checks the game's item catalogue, the lists on the weapon inventory manager's template: every listed
// asset and weapon template resolves, ids are unique, reload times are above 0, every weapon position has
// a weapon at every rarity and a rarer one is stronger at the same level, every charm kind exists with the
// keys its effect looks up, and loot valuables cover every rarity. Writes one line per problem and answers
// their number. Power is evaluated through the stat formulas, so a store must be open.
class ItemDataCheck {
public:
    static constexpr const char* kManagerTemplate = "templates/weapons/WeaponInventoryManager.json";
    static int Run(std::ostream& out, const std::string& managerTemplate = kManagerTemplate);
};

}  // namespace Brackwater::GeneralGameplay
