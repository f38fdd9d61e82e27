#pragma once
#include <array>
#include <optional>
#include <span>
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
    // Empties the lowest slot holding the id; false, with nothing changed, when no slot holds it.
    bool TryRemoveWeapon(int instanceID);
    // An equipped weapon swaps places with whatever the target slot holds; one not equipped goes into the
    // target slot only when it is empty. False when nothing moved or the slot is outside 0..3.
    bool TryPlaceWeaponInSlot(int weaponInstanceID, int targetIndex);
    // Slot k takes ids[k] for the first four ids, the rest are empty; then one change event.
    void ReplaceLoadout(std::span<const int> ids);
    // Empties every slot holding the id (a weapon that left the inventory), without the unequip analytics;
    // true when a slot changed.
    bool Forget(int instanceID);

    std::string ToJson() const;
    static std::optional<Slots> Parse(std::string_view text, std::string& error);

    bw::Event<WeaponLoadout&> OnLoadoutChanged;

private:
    Slots weaponInstanceIDs;
};

}  // namespace Brackwater::Managers
