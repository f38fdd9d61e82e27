#pragma once
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Log.h"
#include "engine/data/Asset.h"

namespace bw {

// Designer assets by path under the assets root ("data/weapons/pistol.json"), each loaded once and kept
// for the run, so run-time state on an asset (a live balance) lasts as long as the game. Main thread only.
class AssetDatabase {
public:
    // The one folder every asset path is under: scenes, data, meshes, textures, sounds. "assets" beside
    // the executable unless set (--assets DIR).
    static void SetRoot(std::string root);
    static const std::string& Root();

    // The asset at `path` as a T; null (with a logged error) when it is missing, broken or another type.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path);
    // Any type. Problems in single fields are logged and the asset is still given; a file that cannot be
    // read, parsed or typed gives null. With `error` given, that failure goes there instead of the log.
    static std::shared_ptr<Asset> LoadAny(std::string_view path, std::string* error = nullptr);
    // A fresh load that neither reads nor fills the cache; every problem goes to `issues` (the data check).
    static std::shared_ptr<Asset> LoadUncached(std::string_view path, DataIssues& issues);
    static bool IsLoaded(std::string_view path);
    // Forgets every loaded asset (tests, the data check): their run-time state goes with them.
    static void Clear();

    // Reads and parses a JSON file under the root; false with a reason when it cannot.
    static bool ReadJson(std::string_view path, nlohmann::json& out, std::string& error);
    // A path under the root without "..", a leading "/" or "\\"; false with a reason otherwise.
    static bool ValidPath(std::string_view path, std::string& error);

private:
    static std::shared_ptr<Asset> Create(std::string_view path, DataIssues& issues, std::string& error);
};

template <typename T>
std::shared_ptr<T> AssetDatabase::Load(std::string_view path) {
    std::shared_ptr<Asset> any = LoadAny(path);
    if (!any) return nullptr;
    auto typed = std::dynamic_pointer_cast<T>(any);
    if (!typed)
        Log::Error("Asset '" + std::string(path) + "' is a " + any->TypeName() + ", not a " +
                   AssetRegistry::NameOf<T>());
    return typed;
}

}  // namespace bw
