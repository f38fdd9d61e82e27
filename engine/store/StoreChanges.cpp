/*
 * Folds writes into one final state per key, so the order of calls within a batch no longer
 * matters.
 */
#include "engine/store/StoreChanges.h"

namespace bw {

void StoreChanges::Set(std::string_view key, StoreValue value) {
    auto it = keys.find(key);
    if (it != keys.end())
        it->second = std::move(value);
    else
        keys.emplace(std::string(key), std::move(value));
}

void StoreChanges::Delete(std::string_view key) {
    auto it = keys.find(key);
    // The entry stays as nullopt, since the file may still hold the key.
    if (it != keys.end())
        it->second.reset();
    else
        keys.emplace(std::string(key), std::nullopt);
}

void StoreChanges::DeleteAll() {
    keys.clear();
    clearAll = true;
}

void StoreChanges::Merge(StoreChanges&& later) {
    if (later.clearAll) {
        *this = std::move(later);
        return;
    }
    // An earlier clearAll stays set here and below.
    if (keys.empty()) {
        keys = std::move(later.keys);
        return;
    }
    for (auto& [key, value] : later.keys) keys.insert_or_assign(key, std::move(value));
}

}  // namespace bw
