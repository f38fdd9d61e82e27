/*
 * Holds one InstanceID per armor type and turns the slots into JSON and back. Lookups and writes
 * check the type before indexing, and a write raises OnLoadoutChanged once the slot holds its new
 * value. ToJson and Parse share the three key constants, so a text written by one can be read by
 * the other.
 */
#include "game/items/ArmorLoadout.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Brackwater::Managers {

namespace {
constexpr const char* kSaves = "<Saves>k__BackingField";
constexpr const char* kType = "<ArmorType>k__BackingField";
constexpr const char* kIndex = "<Index>k__BackingField";
}  // namespace

int ArmorInventoryManager::ArmorLoadout::GetInstanceIDForType(ScriptableArmor::ArmorType type) const {
    const int t = static_cast<int>(type);
    // A type outside the slot range gives -1, the same answer as an empty slot.
    return t >= 0 && t < ScriptableArmor::kTypeCount ? slots_[static_cast<std::size_t>(t)] : -1;
}

void ArmorInventoryManager::ArmorLoadout::SetInventoryInstance(ScriptableArmor::ArmorType armorType,
                                                               int index) {
    const int t = static_cast<int>(armorType);
    if (t < 0 || t >= ScriptableArmor::kTypeCount) {
        bw::Log::Error("ArmorLoadout: SetInventoryInstance with armor type " + std::to_string(t) +
                       " outside 0..5; nothing is worn");
        return;
    }
    slots_[static_cast<std::size_t>(t)] = index;
    OnLoadoutChanged.Raise(*this);
}

std::string ArmorInventoryManager::ArmorLoadout::ToJson() const {
    nlohmann::ordered_json saves = nlohmann::ordered_json::array();
    for (int t = 0; t < ScriptableArmor::kTypeCount; ++t) {
        nlohmann::ordered_json element;
        element[kType] = t;
        element[kIndex] = slots_[static_cast<std::size_t>(t)];
        saves.push_back(std::move(element));
    }
    nlohmann::ordered_json container;
    container[kSaves] = std::move(saves);
    return container.dump();
}

std::optional<ArmorInventoryManager::ArmorLoadout::Slots> ArmorInventoryManager::ArmorLoadout::Parse(
    std::string_view text, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value and takes the
    // same error path as a missing array.
    nlohmann::json j = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains(kSaves) || !j[kSaves].is_array()) {
        error = "not an object with a \"<Saves>k__BackingField\" array";
        return std::nullopt;
    }
    Slots slots;
    // A type the text does not mention stays empty: a lone element with type 2 and index 7 gives
    // -1, -1, 7, -1, -1, -1.
    slots.fill(-1);
    for (const nlohmann::json& element : j[kSaves]) {
        if (!element.is_object() || !element.contains(kType) || !element.contains(kIndex) ||
            !element[kType].is_number_integer() || !element[kIndex].is_number_integer())
            continue;
        const long long type = element[kType].get<long long>();
        const long long index = element[kIndex].get<long long>();
        // Checked as long long before narrowing, so an index of 3000000000 is skipped and does not
        // wrap. When a type occurs twice, the later element wins.
        if (type < 0 || type >= ScriptableArmor::kTypeCount || index < INT32_MIN || index > INT32_MAX)
            continue;
        slots[static_cast<std::size_t>(type)] = static_cast<int>(index);
    }
    return slots;
}

}  // namespace Brackwater::Managers
