#pragma once
#include <nlohmann/json.hpp>

namespace bw {

// A JSON Schema of every registered component's fields, read from each type's Reflect, so an editor can
// check a scene or level description as it is typed. The data check stays the authority.
nlohmann::json ComponentSchema();

}  // namespace bw
