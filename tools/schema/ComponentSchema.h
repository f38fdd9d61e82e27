#pragma once
#include <nlohmann/json.hpp>

namespace bw {

// Read from each type's Reflect, so an editor can check a scene or level description as it is typed. The
// data check stays the authority.
struct ComponentType;

// A JSON Schema of every registered component's fields; `keep` (when given) leaves out the types it
// refuses, such as those a test binary registers for itself.
nlohmann::json ComponentSchema(bool (*keep)(const ComponentType&) = nullptr);

}  // namespace bw
