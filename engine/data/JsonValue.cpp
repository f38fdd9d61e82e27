/*
 * Converts single JSON values to field types and back with strict type checks. The readers build
 * on each other: int goes through the 64-bit integer reader, float through double, and vectors,
 * quaternions and colours through ReadParts, which calls the float reader for each part. The
 * writers run the other way and produce the keyed object form that ReadParts accepts.
 */
#include "engine/data/JsonValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace bw {
namespace {
using json = nlohmann::json;

// Works on a copy of the current parts and writes back only after each given part has been read,
// so a failure halfway changes nothing. Reading {"y": 2} into (1, 5, 3) gives (1, 2, 3), while an
// array must give exactly N numbers.
template <std::size_t N>
bool ReadParts(const json& j, float* (&parts)[N], const char* (&keys)[N], std::string& error) {
    float values[N];
    for (std::size_t i = 0; i < N; ++i) values[i] = *parts[i];
    if (j.is_array()) {
        if (j.size() != N) {
            error = "expected an array of " + std::to_string(N) + " numbers";
            return false;
        }
        for (std::size_t i = 0; i < N; ++i)
            if (!JsonValue::Read(j[i], values[i], error)) return false;
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::size_t k = 0;
            while (k < N && it.key() != keys[k]) ++k;
            // A misspelt key is an error rather than a part that silently keeps its old value.
            if (k == N) {
                error = "unknown part '" + it.key() + "'";
                return false;
            }
            if (!JsonValue::Read(it.value(), values[k], error)) {
                // Prefixes the reason from the inner Read with the part's key, so the message
                // tells which number was wrong.
                error = "part '" + it.key() + "': " + error;
                return false;
            }
        }
    } else {
        error = "expected an object or an array of " + std::to_string(N) + " numbers";
        return false;
    }
    for (std::size_t i = 0; i < N; ++i) *parts[i] = values[i];
    return true;
}
}  // namespace

bool JsonValue::Read(const json& j, bool& out, std::string& error) {
    if (!j.is_boolean()) {
        error = "expected true or false";
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool JsonValue::Read(const json& j, std::int64_t& out, std::string& error) {
    // nlohmann stores non-negative integers from text as unsigned, so this case comes first.
    // 9223372036854775807 passes, and one more is refused instead of wrapping to a negative
    // number.
    if (j.is_number_unsigned()) {
        auto u = j.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            error = "number out of range";
            return false;
        }
        out = static_cast<std::int64_t>(u);
        return true;
    }
    if (j.is_number_integer()) {
        out = j.get<std::int64_t>();
        return true;
    }
    // Numbers with a fraction or exponent are held as floating point, so 3.0 is refused here as
    // well as 3.5.
    error = "expected an integer";
    return false;
}

bool JsonValue::Read(const json& j, int& out, std::string& error) {
    std::int64_t v = 0;
    if (!Read(j, v, error)) return false;
    // The 64-bit value is checked before the cast, so 2147483648 is reported instead of wrapping.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) {
        error = "number out of range";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool JsonValue::Read(const json& j, double& out, std::string& error) {
    if (!j.is_number()) {
        error = "expected a number";
        return false;
    }
    double d = j.get<double>();
    // JSON text has no NaN or infinity, but a json value built in code can hold one.
    if (!std::isfinite(d)) {
        error = "number out of range";
        return false;
    }
    out = d;
    return true;
}

// The limit lies halfway between the largest float and the next power of two. 3.4028235e38 is just
// below it and is accepted, while 3.5e38 is refused. Tiny values are not errors: 1e-50 becomes
// zero.
bool JsonValue::Read(const json& j, float& out, std::string& error) {
    double d = 0;
    if (!Read(j, d, error)) return false;
    // The float's shortest text for its largest value reads as a double just above it; only what would
    // round to infinity is out of range.
    if (std::fabs(d) >= 0x1.ffffffp+127) {
        error = "number out of range";
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool JsonValue::Read(const json& j, std::string& out, std::string& error) {
    if (!j.is_string()) {
        error = "expected a text";
        return false;
    }
    out = j.get<std::string>();
    return true;
}

// The pointers in `parts` and the names in `keys` pair up by index, here and in the overloads
// below. The order also sets the meaning of the array form, so [1, 2] gives x = 1 and y = 2.
bool JsonValue::Read(const json& j, Vector2& out, std::string& error) {
    float* parts[] = {&out.x, &out.y};
    const char* keys[] = {"x", "y"};
    return ReadParts(j, parts, keys, error);
}
bool JsonValue::Read(const json& j, Vector3& out, std::string& error) {
    float* parts[] = {&out.x, &out.y, &out.z};
    const char* keys[] = {"x", "y", "z"};
    return ReadParts(j, parts, keys, error);
}
bool JsonValue::Read(const json& j, Vector4& out, std::string& error) {
    float* parts[] = {&out.x, &out.y, &out.z, &out.w};
    const char* keys[] = {"x", "y", "z", "w"};
    return ReadParts(j, parts, keys, error);
}
bool JsonValue::Read(const json& j, Quaternion& out, std::string& error) {
    float* parts[] = {&out.x, &out.y, &out.z, &out.w};
    const char* keys[] = {"x", "y", "z", "w"};
    return ReadParts(j, parts, keys, error);
}
bool JsonValue::Read(const json& j, Color& out, std::string& error) {
    float* parts[] = {&out.r, &out.g, &out.b, &out.a};
    const char* keys[] = {"r", "g", "b", "a"};
    return ReadParts(j, parts, keys, error);
}

json JsonValue::FromFloat(float v) {
    if (!std::isfinite(v)) return nullptr;
    // The float's shortest decimal, held as the double nearest to it, prints as that same short text.
    char buf[32];
    // Widening 0.1f directly would give a double that prints as 0.10000000149011612. Going through
    // the text "0.1" gives the double 0.1 instead. The buffer has room for the shortest form of
    // any finite float.
    auto res = std::to_chars(buf, buf + sizeof(buf), v);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    return d;
}

json JsonValue::FromDouble(double v) {
    if (!std::isfinite(v)) return nullptr;
    return v;
}

// nlohmann turns a braced list of pairs into an object only when each pair starts with a string;
// otherwise it would build nested arrays. The keys here and below must match those the Read
// overloads use.
json JsonValue::From(const Vector2& v) {
    return json{{"x", FromFloat(v.x)}, {"y", FromFloat(v.y)}};
}
json JsonValue::From(const Vector3& v) {
    return json{{"x", FromFloat(v.x)}, {"y", FromFloat(v.y)}, {"z", FromFloat(v.z)}};
}
json JsonValue::From(const Vector4& v) {
    return json{{"x", FromFloat(v.x)}, {"y", FromFloat(v.y)}, {"z", FromFloat(v.z)}, {"w", FromFloat(v.w)}};
}
json JsonValue::From(const Quaternion& v) {
    return json{{"x", FromFloat(v.x)}, {"y", FromFloat(v.y)}, {"z", FromFloat(v.z)}, {"w", FromFloat(v.w)}};
}
json JsonValue::From(const Color& v) {
    return json{{"r", FromFloat(v.r)}, {"g", FromFloat(v.g)}, {"b", FromFloat(v.b)}, {"a", FromFloat(v.a)}};
}

}  // namespace bw
