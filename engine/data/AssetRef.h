#pragma once
#include <memory>
#include <string>

#include "engine/data/AssetDatabase.h"

namespace bw {

// An asset reference that can tell whether an asset suits it (the data check asks).
class TypedAssetRef : public AssetRefBase {
public:
    virtual bool Accepts(const Asset& asset) const = 0;
};

// A field naming an asset by path; the asset is loaded on first use and shared.
template <typename T>
class AssetRef : public TypedAssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string path) { SetPath(std::move(path)); }

    bool IsSet() const { return !path_.empty(); }
    // Null when unset, or when the asset cannot be loaded (logged once per path).
    T* Get() const {
        if (!asset_ && !path_.empty() && path_ != failedPath_) {
            std::shared_ptr<T> loaded = AssetDatabase::Load<T>(path_);
            if (loaded)
                asset_ = std::static_pointer_cast<void>(std::move(loaded));
            else
                failedPath_ = path_;
        }
        return static_cast<T*>(asset_.get());
    }
    std::shared_ptr<T> Shared() const {
        Get();
        return std::shared_ptr<T>(asset_, static_cast<T*>(asset_.get()));
    }
    T* operator->() const { return Get(); }

    const char* AssetTypeName() const override {
        if (const AssetType* t = AssetRegistry::Find(std::type_index(typeid(T)))) return t->name.c_str();
        static const std::string unregistered = AssetRegistry::NameOf<T>();
        return unregistered.c_str();
    }
    bool Accepts(const Asset& asset) const override { return dynamic_cast<const T*>(&asset) != nullptr; }

private:
    mutable std::string failedPath_;
};

}  // namespace bw
