#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "game/items/WeaponInventoryManager.h"

namespace Brackwater::Managers {

// The four equipped slots, each the InstanceID of an owned weapon or -1 when empty.
class WeaponInventoryManager::WeaponLoadout {
public:
    static constexpr int kSlots = 4;
    static constexpr int kEmpty = -1;
    using Slots = std::array<int, kSlots>;

    WeaponLoadout() { weaponInstanceIDs.fill(kEmpty); }
    explicit WeaponLoadout(const Slots& ids) : weaponInstanceIDs(ids) {}
    WeaponLoadout(const WeaponLoadout&) = delete;
    WeaponLoadout& operator=(const WeaponLoadout&) = delete;

    const Slots& WeaponInstanceIDs() const { return weaponInstanceIDs; }
    int NumberWeapons() const;
    bool HasSpace() const;
    // Into slot indexTarget, or the lowest empty slot for -1; false when that slot is taken or out of range.
    bool TryAddWeapon(int weaponInstanceID, int indexTarget);
    bool Holds(int instanceID) const;
    // All four slots at once, then one change event.
    void ReplaceLoadout(const Slots& ids) {
        weaponInstanceIDs = ids;
        OnLoadoutChanged.Raise(*this);
    }

    std::string ToJson() const;
    static std::optional<Slots> Parse(std::string_view text, std::string& error);

    bw::Event<WeaponLoadout&> OnLoadoutChanged;

private:
    Slots weaponInstanceIDs;
};

}  // namespace Brackwater::Managers
