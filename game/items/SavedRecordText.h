#pragma once
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Reflect.h"

namespace Brackwater::GeneralGameplay {

// A saved record as one JSON object without white space, its members in the order Reflect declares them,
// so stored texts keep the layout older saves have. (The engine's writer sorts keys by name.)
class SavedRecordText {
public:
    static std::string WriteFields(const std::function<void(bw::FieldVisitor&)>& reflect);

    template <typename T>
    static std::string Write(const T& record) {
        T copy = record;  // Reflect is not const
        return WriteFields([&copy](bw::FieldVisitor& v) { copy.Reflect(v); });
    }

    // Reads a stored record: missing members keep their defaults, a member of the wrong type makes the
    // record unreadable (nullopt, with `error` naming the member).
    static bool ReadFields(std::string_view text, const std::function<void(bw::FieldVisitor&)>& reflect,
                           std::string& error);

    template <typename T>
    static std::optional<T> Read(std::string_view text, std::string& error) {
        T record;
        if (!ReadFields(
                text, [&record](bw::FieldVisitor& v) { record.Reflect(v); }, error))
            return std::nullopt;
        return record;
    }
};

}  // namespace Brackwater::GeneralGameplay
