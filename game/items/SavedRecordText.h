#pragma once
#include <functional>
#include <string>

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
};

}  // namespace Brackwater::GeneralGameplay
