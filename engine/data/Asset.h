#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Reflect.h"
#include "engine/data/DataIssue.h"

namespace bw {

// A designer asset (weapon, currency, loot table, world, ...): loaded once by path through the
// AssetDatabase and shared. Fields come from the file through Reflect; other members are run-time state
// (a currency's live balance) that is never written back.
class Asset {
public:
    virtual ~Asset() = default;
    virtual void Reflect(FieldVisitor& v) {}
    // The path under the assets root it was loaded from, and its registered type name.
    const std::string& Path() const { return path_; }
    const std::string& TypeName() const { return typeName_; }

    // Reads the file's contents. The default reads {"type": "<name>", "fields": {...}} through Reflect and
    // reports problems (field paths relative to the asset) in `issues`.
    virtual void Read(const nlohmann::json& file, DataIssues& issues);

private:
    friend class AssetDatabase;
    std::string path_;
    std::string typeName_;
};

struct AssetType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Asset>()> create;
};

// Asset types by the name files give in "type". Types register once with BW_ASSET in their .cpp.
class AssetRegistry {
public:
    static const AssetType* Find(std::string_view name);
    static const AssetType* Find(std::type_index type);
    static const AssetType& Register(AssetType type);

    template <typename T>
    static const AssetType& Add(const char* name) {
        static_assert(std::is_base_of_v<Asset, T>);
        return Register(
            {name, std::type_index(typeid(T)), [] { return std::shared_ptr<Asset>(std::make_shared<T>()); }});
    }
    // The registered name of T (its demangled C++ name if it never registered).
    template <typename T>
    static std::string NameOf() {
        const AssetType* t = Find(std::type_index(typeid(T)));
        return t ? t->name : Unregistered(typeid(T));
    }

private:
    static std::string Unregistered(const std::type_info& info);
};

}  // namespace bw

#define BW_ASSET(T) static const ::bw::AssetType& bw_asset_registration_##T = ::bw::AssetRegistry::Add<T>(#T)
// For a class inside a namespace: BW_ASSET_NAMED(Brackwater::Meta::ScriptableWeapon, ScriptableWeapon)
#define BW_ASSET_NAMED(T, NAME) \
    static const ::bw::AssetType& bw_asset_registration_##NAME = ::bw::AssetRegistry::Add<T>(#NAME)
