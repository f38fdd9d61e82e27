/*
 * Reads an asset's JSON fields through its own Reflect and keeps the process-wide table of asset
 * types. Registration fills the table, and lookups by name or by C++ type scan it in order of
 * registration, which is how the "type" text of a file leads to a create function.
 */
#include "engine/data/Asset.h"

#include <deque>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/data/JsonReader.h"

namespace bw {
namespace {
// A deque keeps every registered entry at its address.
std::deque<AssetType>& Types() {
    // Built on the first call, so a BW_ASSET static in another source file can register whatever
    // the order of static initialization.
    static std::deque<AssetType> types;
    return types;
}
}  // namespace

void Asset::Read(const nlohmann::json& file, DataIssues& issues) {
    static const nlohmann::json kEmpty = nlohmann::json::object();
    for (auto it = file.begin(); it != file.end(); ++it)
        if (it.key() != "type" && it.key() != "fields") issues.push_back({"", "", it.key(), "unknown field"});
    auto fields = file.find("fields");
    // Reflect runs even when "fields" is absent or not an object, over an empty object.
    const nlohmann::json* source = &kEmpty;
    if (fields != file.end()) {
        if (fields->is_object())
            source = &*fields;
        else
            issues.push_back({"", "", "fields", "expected an object"});
    }
    JsonReader reader(*source, {.reportUnknown = true, .ids = nullptr});
    Reflect(reader);
    reader.Finish();
    issues.insert(issues.end(), reader.Issues().begin(), reader.Issues().end());
}

const AssetType* AssetRegistry::Find(std::string_view name) {
    for (const AssetType& t : Types())
        if (t.name == name) return &t;
    return nullptr;
}

const AssetType* AssetRegistry::Find(std::type_index type) {
    for (const AssetType& t : Types())
        if (t.type == type) return &t;
    return nullptr;
}

const AssetType& AssetRegistry::Register(AssetType type) {
    // A repeated type gets its first entry back. A repeated name is logged but still added, and
    // Find by name keeps giving the earlier one.
    if (const AssetType* existing = Find(type.type)) return *existing;
    if (Find(type.name)) Log::Error("BW_ASSET: two asset types are named '" + type.name + "'");
    Types().push_back(std::move(type));
    return Types().back();
}

std::string AssetRegistry::Unregistered(const std::type_info& info) {
    return DemangledTypeName(info);
}

}  // namespace bw
