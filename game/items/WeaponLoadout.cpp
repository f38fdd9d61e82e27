/*
 * Keeps a loadout as a fixed row of slots holding weapon instance ids, with kEmpty marking a free
 * slot. The edits work on ids alone and do not check that an id belongs to an owned record. Each
 * successful edit raises OnLoadoutChanged after the slots are updated, so listeners read the new
 * state, while a refused edit changes nothing and raises nothing. ToJson and Parse convert the
 * slots to and from stored text through one shared struct; Parse hands back slots without raising
 * the event.
 */
#include "game/items/WeaponLoadout.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/data/JsonReader.h"
#include "engine/data/JsonUtility.h"
#include "engine/store/Prefs.h"
#include "game/core/GameAnalyticsEventManager.h"

namespace Brackwater::Managers {
namespace {
// Shared by Reflect and the presence check in Parse, so both look for the same name; changing it
// makes Parse reject loadouts already saved.
constexpr const char* kSlotsMember = "weaponInstanceIDs";

struct StoredLoadout {
    std::vector<int> weaponInstanceIDs;
    void Reflect(bw::FieldVisitor& v) { bw::Field(v, kSlotsMember, weaponInstanceIDs); }
};
}  // namespace

int WeaponInventoryManager::WeaponLoadout::NumberWeapons() const {
    return static_cast<int>(std::count_if(weaponInstanceIDs.begin(), weaponInstanceIDs.end(),
                                          [](int id) { return id != kEmpty; }));
}

bool WeaponInventoryManager::WeaponLoadout::HasSpace() const {
    return Holds(kEmpty);
}

bool WeaponInventoryManager::WeaponLoadout::Holds(int instanceID) const {
    return std::find(weaponInstanceIDs.begin(), weaponInstanceIDs.end(), instanceID) !=
           weaponInstanceIDs.end();
}

// An indexTarget of -1 picks the first free slot; any other index must be in range and free, as an
// occupied slot is never overwritten.
bool WeaponInventoryManager::WeaponLoadout::TryAddWeapon(int weaponInstanceID, int indexTarget) {
    if (!HasSpace()) return false;
    if (indexTarget == -1) {
        // The HasSpace check above guarantees a match, so the index stays inside the array.
        indexTarget = static_cast<int>(std::find(weaponInstanceIDs.begin(), weaponInstanceIDs.end(), kEmpty) -
                                       weaponInstanceIDs.begin());
    } else if (indexTarget < 0 || indexTarget >= kSlots || weaponInstanceIDs[indexTarget] != kEmpty) {
        return false;
    }
    weaponInstanceIDs[indexTarget] = weaponInstanceID;
    OnLoadoutChanged.Raise(*this);
    return true;
}

bool WeaponInventoryManager::WeaponLoadout::TryRemoveWeapon(int instanceID) {
    auto it = std::find(weaponInstanceIDs.begin(), weaponInstanceIDs.end(), instanceID);
    if (instanceID == kEmpty || it == weaponInstanceIDs.end()) return false;
    *it = kEmpty;
    OnLoadoutChanged.Raise(*this);
    constexpr const char* kFirstUnequip = "FirstUnequip";
    // The stored flag limits the checkpoint to the first successful removal; Forget clears slots
    // without reporting it.
    if (bw::Prefs::GetInt(kFirstUnequip, 0) == 0) {
        GameAnalyticsEventManager::OnCheckpoint(kFirstUnequip);
        bw::Prefs::SetInt(kFirstUnequip, 1);
    }
    return true;
}

// Moves a weapon already in the loadout by swapping: with 7 and 9 in slots 0 and 1, placing 7 in
// slot 1 gives 9, 7. A weapon not yet in the loadout needs a free target slot.
bool WeaponInventoryManager::WeaponLoadout::TryPlaceWeaponInSlot(int weaponInstanceID, int targetIndex) {
    if (targetIndex < 0 || targetIndex >= kSlots) return false;
    auto it = std::find(weaponInstanceIDs.begin(), weaponInstanceIDs.end(), weaponInstanceID);
    if (it == weaponInstanceIDs.end()) return TryAddWeapon(weaponInstanceID, targetIndex);
    const auto from = it - weaponInstanceIDs.begin();
    if (from == targetIndex) return false;
    std::swap(weaponInstanceIDs[from], weaponInstanceIDs[targetIndex]);
    OnLoadoutChanged.Raise(*this);
    return true;
}

void WeaponInventoryManager::WeaponLoadout::ReplaceLoadout(std::span<const int> ids) {
    // Clearing first leaves the remaining slots empty when fewer ids than slots are given; surplus
    // ids are dropped.
    weaponInstanceIDs.fill(kEmpty);
    std::copy_n(ids.begin(), std::min<std::size_t>(ids.size(), kSlots), weaponInstanceIDs.begin());
    OnLoadoutChanged.Raise(*this);
}

bool WeaponInventoryManager::WeaponLoadout::Forget(int instanceID) {
    if (instanceID == kEmpty || !Holds(instanceID)) return false;
    // Clears every slot with this id, whereas TryRemoveWeapon clears the first match.
    std::replace(weaponInstanceIDs.begin(), weaponInstanceIDs.end(), instanceID, kEmpty);
    OnLoadoutChanged.Raise(*this);
    return true;
}

std::string WeaponInventoryManager::WeaponLoadout::ToJson() const {
    StoredLoadout stored{{weaponInstanceIDs.begin(), weaponInstanceIDs.end()}};
    return bw::JsonUtility::ToJson(stored);
}

std::optional<WeaponInventoryManager::WeaponLoadout::Slots> WeaponInventoryManager::WeaponLoadout::Parse(
    std::string_view text, std::string& error) {
    // With exceptions turned off, malformed text yields a discarded value, which the next check
    // turns into an error.
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    if (!j.contains(kSlotsMember)) {
        error = std::string("no '") + kSlotsMember + "' member";
        return std::nullopt;
    }
    StoredLoadout stored;
    bw::JsonReader reader(j, {.reportUnknown = false, .ids = nullptr});
    stored.Reflect(reader);
    if (!reader.Issues().empty()) {
        error = "member '" + reader.Issues().front().field + "': " + reader.Issues().front().message;
        return std::nullopt;
    }
    // Must come before the copy below, which would overrun the fixed array if given a longer list.
    if (stored.weaponInstanceIDs.size() != kSlots) {
        error = "holds " + std::to_string(stored.weaponInstanceIDs.size()) + " slots, not 4";
        return std::nullopt;
    }
    Slots slots{};
    std::copy(stored.weaponInstanceIDs.begin(), stored.weaponInstanceIDs.end(), slots.begin());
    return slots;
}

}  // namespace Brackwater::Managers
