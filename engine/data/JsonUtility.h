#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Reflect.h"

namespace bw {

// Saved records as text, with the keys their Reflect declares ("<WeaponID>k__BackingField").
class JsonUtility {
public:
    template <typename T>
    static std::string ToJson(const T& record, bool pretty = false) {
        T copy = record;  // Reflect is not const; the copy keeps the caller's record untouched
        return Write([&copy](FieldVisitor& v) { copy.Reflect(v); }, pretty);
    }

    // Sets the fields the text gives; the others keep their values and unknown keys are ignored. Text that
    // is not a JSON object, or a value of the wrong type, logs an error, changes nothing and returns false.
    template <typename T>
    static bool FromJsonOverwrite(std::string_view text, T& record) {
        static_assert(std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>,
                      "FromJsonOverwrite reads into a copy first");
        T copy = record;
        if (!Read(text, [&copy](FieldVisitor& v) { copy.Reflect(v); })) return false;
        record = std::move(copy);
        return true;
    }

    // The same for fields given by a function that visits them.
    static std::string Write(const std::function<void(FieldVisitor&)>& reflect, bool pretty);
    static bool Read(std::string_view text, const std::function<void(FieldVisitor&)>& reflect);
};

}  // namespace bw
