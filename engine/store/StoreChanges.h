#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace bw {

// A stored value keeps the type it was written with; reading it as another type gives the default.
using StoreValue = std::variant<int, float, std::string>;

// Lets maps keyed by std::string be searched with a string_view, without building a string.
struct StoreKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

// The changes of one or more frames as they must reach the file: a wipe first (DeleteAll), then each
// key's last value, or nullopt where the key was deleted.
class StoreChanges {
public:
    bool clearAll = false;
    std::unordered_map<std::string, std::optional<StoreValue>, StoreKeyHash, std::equal_to<>> keys;

    bool Empty() const { return !clearAll && keys.empty(); }
    void Set(std::string_view key, StoreValue value);
    void Delete(std::string_view key);
    void DeleteAll();
    // Folds later changes in; the result is what writing both, one after the other, would leave.
    void Merge(StoreChanges&& later);
};

}  // namespace bw
