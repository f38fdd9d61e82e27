#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace bw {

// Conversions between JSON values and field types. A Read answers false with a reason in `error` and
// leaves `out` as it was; it never throws and never reads a number into a type that cannot hold it.
class JsonValue {
public:
    static bool Read(const nlohmann::json& j, bool& out, std::string& error);
    static bool Read(const nlohmann::json& j, int& out, std::string& error);
    static bool Read(const nlohmann::json& j, std::int64_t& out, std::string& error);
    static bool Read(const nlohmann::json& j, float& out, std::string& error);
    static bool Read(const nlohmann::json& j, double& out, std::string& error);
    static bool Read(const nlohmann::json& j, std::string& out, std::string& error);
    // Vectors and colours: {"x":..,"y":..} (missing parts keep their value) or [x, y, ...].
    static bool Read(const nlohmann::json& j, Vector2& out, std::string& error);
    static bool Read(const nlohmann::json& j, Vector3& out, std::string& error);
    static bool Read(const nlohmann::json& j, Vector4& out, std::string& error);
    static bool Read(const nlohmann::json& j, Quaternion& out, std::string& error);
    static bool Read(const nlohmann::json& j, Color& out, std::string& error);

    // The shortest decimal that reads back as the same float (null for NaN and infinities).
    static nlohmann::json FromFloat(float v);
    static nlohmann::json FromDouble(double v);
    static nlohmann::json From(const Vector2& v);
    static nlohmann::json From(const Vector3& v);
    static nlohmann::json From(const Vector4& v);
    static nlohmann::json From(const Quaternion& v);
    static nlohmann::json From(const Color& v);
};

}  // namespace bw
