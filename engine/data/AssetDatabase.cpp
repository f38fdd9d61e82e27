/*
 * Turns asset paths into shared objects: the path is validated, its file parsed, its type looked
 * up in AssetRegistry, and the new asset reads its own fields. LoadAny keeps the result in a
 * process-wide map keyed by path, while LoadUncached goes through the same Create without touching
 * that map. The root folder is joined to a path only when a file is opened, so changing it leaves
 * loaded assets in place until Clear.
 */
#include "engine/data/AssetDatabase.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace bw {
namespace {
using json = nlohmann::json;

// The game ships its assets folder beside the executable (the build tree links one there).
std::string BesideExecutable() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // If the link cannot be read, the root becomes "./assets", which depends on the working
    // directory.
    return ((ec ? std::filesystem::path(".") : exe.parent_path()) / "assets").string();
}

struct Database {
    std::string root = BesideExecutable();
    std::unordered_map<std::string, std::shared_ptr<Asset>> loaded;
};
Database& Db() {
    static Database db;
    return db;
}
}  // namespace

void AssetDatabase::SetRoot(std::string root) {
    Db().root = std::move(root);
}

const std::string& AssetDatabase::Root() {
    return Db().root;
}

bool AssetDatabase::ValidPath(std::string_view path, std::string& error) {
    if (path.empty()) {
        error = "empty asset path";
        return false;
    }
    if (path.front() == '/' || path.find('\\') != std::string_view::npos) {
        error = "asset path '" + std::string(path) + "' must be relative to the assets folder";
        return false;
    }
    std::size_t start = 0;
    // Compares whole segments, so "a/../b" is refused while "a/b..c" passes. For "a/" the start
    // goes 0, 2, 3: the second round sees an empty segment, then the loop ends.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (path.substr(start, end - start) == "..") {
            error = "asset path '" + std::string(path) + "' leaves the assets folder";
            return false;
        }
        start = end + 1;
    }
    return true;
}

bool AssetDatabase::ReadJson(std::string_view path, json& out, std::string& error) {
    if (!ValidPath(path, error)) return false;
    std::string full = Root() + "/" + std::string(path);
    std::ifstream in(full, std::ios::binary);
    if (!in) {
        error = "no file '" + full + "'";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        out = json::parse(text.str());
    } catch (const json::exception& e) {
        error = std::string("malformed JSON: ") + e.what();
        return false;
    }
    return true;
}

std::shared_ptr<Asset> AssetDatabase::Create(std::string_view path, DataIssues& issues, std::string& error) {
    json file;
    if (!ReadJson(path, file, error)) return nullptr;
    if (!file.is_object()) {
        error = "the file is not a JSON object";
        return nullptr;
    }
    std::string typeName;
    auto type = file.find("type");
    // A "type" string wins even under templates/; one that is not a string counts as absent.
    if (type != file.end() && type->is_string())
        typeName = type->get<std::string>();
    else if (path.starts_with("templates/"))
        typeName = "Template";
    else {
        error = "the file gives no \"type\"";
        return nullptr;
    }
    const AssetType* info = AssetRegistry::Find(typeName);
    if (!info) {
        error = "unknown asset type '" + typeName + "'";
        return nullptr;
    }
    std::shared_ptr<Asset> asset = info->create();
    // Path and type name are set before Read, so an override of Read can already ask for them.
    asset->path_ = std::string(path);
    asset->typeName_ = info->name;
    asset->Read(file, issues);
    return asset;
}

std::shared_ptr<Asset> AssetDatabase::LoadAny(std::string_view path, std::string* error) {
    auto& db = Db();
    std::string key(path);
    // The key is the path exactly as given: two spellings of one file would be two assets, each
    // with its own run-time state.
    if (auto it = db.loaded.find(key); it != db.loaded.end()) return it->second;
    DataIssues issues;
    std::string failure;
    std::shared_ptr<Asset> asset = Create(path, issues, failure);
    if (!asset) {
        std::string text = "Cannot load asset '" + key + "': " + failure;
        if (error)
            *error = text;
        else
            Log::Error(text);
        return nullptr;
    }
    for (DataIssue& issue : issues) {
        issue.file = key;
        Log::Error(issue.Text());
    }
    // Only successes are stored, so a path that failed is tried again on the next call.
    db.loaded.emplace(key, asset);
    return asset;
}

std::shared_ptr<Asset> AssetDatabase::LoadUncached(std::string_view path, DataIssues& issues) {
    DataIssues found;
    std::string failure;
    std::shared_ptr<Asset> asset = Create(path, found, failure);
    // A failure of the whole file becomes one more issue, so a null result comes with at least one
    // entry that says why.
    if (!asset) found.push_back({"", "", "", failure});
    for (DataIssue& issue : found) {
        issue.file = std::string(path);
        issues.push_back(std::move(issue));
    }
    return asset;
}

bool AssetDatabase::IsLoaded(std::string_view path) {
    return Db().loaded.count(std::string(path)) != 0;
}

void AssetDatabase::Clear() {
    Db().loaded.clear();
}

}  // namespace bw
