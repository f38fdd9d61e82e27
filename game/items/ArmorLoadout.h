#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "game/items/ArmorInventoryManager.h"

namespace Brackwater::Managers {

// The worn piece of each armor type, by InstanceID (-1 empty).
class ArmorInventoryManager::ArmorLoadout {
public:
    using Slots = std::array<int, ScriptableArmor::kTypeCount>;

    ArmorLoadout() { slots_.fill(-1); }
    explicit ArmorLoadout(const Slots& slots) : slots_(slots) {}

    int GetInstanceIDForType(ScriptableArmor::ArmorType type) const;
    // Also when the same id is written again: the worn sums are recomputed.
    void SetInventoryInstance(ScriptableArmor::ArmorType armorType, int index);
    const Slots& AllSlots() const { return slots_; }

    // {"<Saves>k__BackingField":[{"<ArmorType>k__BackingField":0,"<Index>k__BackingField":-1},...]}
    std::string ToJson() const;
    // Elements with a type outside 0..5 are ignored; none (with `error`) when the text is unreadable.
    static std::optional<Slots> Parse(std::string_view text, std::string& error);

    bw::Event<ArmorLoadout&> OnLoadoutChanged;

private:
    Slots slots_;
};

}  // namespace Brackwater::Managers
