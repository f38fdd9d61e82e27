/*
 * Checks an assets folder by loading it the way the game would and collecting the problems as
 * issues. Asset files come first: each is loaded outside the shared cache and its references are
 * gathered by a visitor, then resolved once all of them have been tried. Templates and scenes are
 * then built in a scratch scene and their references checked while the objects exist, and the
 * sound files come last. One Checker holds the issues, the loaded assets, the answers already
 * worked out and the sound bank for the whole run.
 */
#include "engine/data/DataCheck.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/audio/SampleBuffer.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/AssetRef.h"
#include "engine/data/ObjectTreeBuilder.h"
#include "engine/data/SceneFile.h"
#include "engine/data/Template.h"
#include "engine/render/Mesh.h"

namespace bw {
namespace {
namespace fs = std::filesystem;
using json = nlohmann::json;

// Every .json file under root/folder, as paths relative to root, sorted so the report reads the same.
std::vector<std::string> JsonFiles(const std::string& root, const std::string& folder) {
    std::vector<std::string> files;
    std::error_code ec;
    fs::path base = fs::path(root) / folder;
    // A root without this folder gives an empty list, not an error.
    if (!fs::is_directory(base, ec)) return files;
    for (auto it = fs::recursive_directory_iterator(base, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ".json")
            files.push_back(fs::relative(it->path(), root, ec).generic_string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

class Checker {
public:
    DataIssues issues;

    // Loads one asset, records what is wrong in its own file, then walks its fields for
    // references. Text references are checked at once, since they name files or sound events;
    // asset references wait in pendingAssets_, because their targets may come later in the list.
    void CheckAsset(const std::string& path) {
        DataIssues found;
        std::shared_ptr<Asset> asset = AssetDatabase::LoadUncached(path, found);
        issues.insert(issues.end(), found.begin(), found.end());
        if (!asset) return;
        loaded_[path] = asset;
        // References from one asset to another are checked once every asset could be loaded.
        struct Uses final : FieldVisitor {
            // These point at fields inside the asset, so they are valid only as long as the asset
            // lives.
            std::vector<std::pair<std::string, const AssetRefBase*>> refs;
            std::vector<std::tuple<std::string, std::string, ReferenceKind>> texts;
            // Each entry is a full field path, with the innermost at the back, so leaving a level
            // is a single pop.
            std::vector<std::string> path;
            // Reflect is used here to look at values, not to fill them, so the visitor reports
            // that it is not loading.
            bool IsLoading() const override { return false; }
            void Visit(std::string_view, bool&) override {}
            void Visit(std::string_view, int&) override {}
            void Visit(std::string_view, std::int64_t&) override {}
            void Visit(std::string_view, float&) override {}
            void Visit(std::string_view, double&) override {}
            void Visit(std::string_view, std::string&) override {}
            void Visit(std::string_view, Vector2&) override {}
            void Visit(std::string_view, Vector3&) override {}
            void Visit(std::string_view, Vector4&) override {}
            void Visit(std::string_view, Quaternion&) override {}
            void Visit(std::string_view, Color&) override {}
            void VisitObjectRef(std::string_view, RefBase&, bool (*)(Object*)) override {}
            void VisitAsset(std::string_view name, AssetRefBase& a) override {
                if (!a.Path().empty()) refs.emplace_back(Join(name), &a);
            }
            void VisitReference(std::string_view name, std::string& text, ReferenceKind kind) override {
                if (!text.empty()) texts.emplace_back(Join(name), text, kind);
            }
            bool BeginRecord(std::string_view name) override {
                path.push_back(Join(name));
                return true;
            }
            void EndRecord() override { path.pop_back(); }
            bool BeginList(std::string_view name, std::size_t&) override {
                path.push_back(Join(name));
                return true;
            }
            void BeginElement(std::size_t i) override {
                // Element 1 of the list "drops" pushes "drops[1]", and a field "item" inside it is
                // then reported as "drops[1].item". A record with an empty name keeps the
                // element's path without adding a dot.
                path.push_back(path.back() + "[" + std::to_string(i) + "]");
            }
            void EndElement() override { path.pop_back(); }
            void EndList() override { path.pop_back(); }
            std::string Join(std::string_view name) const {
                if (path.empty()) return std::string(name);
                if (name.empty()) return path.back();
                return path.back() + "." + std::string(name);
            }
        } uses;
        asset->Reflect(uses);
        // The shared pointer goes along with the reference to keep the field it points at alive.
        for (auto& [field, ref] : uses.refs) pendingAssets_.push_back({{path, "", field, ""}, ref, asset});
        for (auto& [field, text, kind] : uses.texts) CheckReference({path, "", field, ""}, text, kind);
    }

    // Builds one template or scene file in a scratch scene, so errors in its objects and fields
    // show up as the builder meets them. A file that cannot be read or parsed gives one issue and
    // no scene.
    void CheckTree(const std::string& path, bool isScene) {
        json file;
        std::string error;
        if (!AssetDatabase::ReadJson(path, file, error)) {
            issues.push_back({path, "", "", error});
            return;
        }
        Scene* scratch = SceneManager::CreateBuildScene("data check");
        {
            // The inner block ends the builder's life before the scene it built into is discarded.
            ObjectTreeBuilder builder({.file = path, .issues = &issues, .collectAssetUses = true});
            if (isScene) {
                if (!SceneFile::AddObjects(file, scratch, builder, error))
                    issues.push_back({path, "", "", error});
            } else if (!file.is_object()) {
                issues.push_back({path, "", "", "a template must be a JSON object"});
            } else {
                builder.Add(file, scratch, nullptr);
            }
            // Runs after the objects have been added, and the reference lists below are read only
            // once it has finished.
            builder.BuildAll();
            // The references live in the built components: check them before the scene goes.
            for (const auto& use : builder.AssetUses()) CheckAssetUse(use.where, *use.ref);
            for (const auto& use : builder.ReferenceUses()) CheckReference(use.where, use.text, use.kind);
        }
        SceneManager::DiscardBuildScene(scratch);
    }

    // Must run after CheckAsset has seen the asset files; otherwise Find would load targets a
    // second time and drop their issues, though their own check still reports them.
    void CheckPendingAssetUses() {
        for (auto& pending : pendingAssets_) CheckAssetUse(pending.where, *pending.ref);
        pendingAssets_.clear();
    }

    // The sound bank and every file it plays: a half-written bank or a garbage sound fails here, not in
    // play. A root without a bank is checked only when something names a sound event.
    void CheckSoundBank() {
        std::error_code ec;
        // With no bank file there is nothing to play; a text naming a sound event is then reported
        // by Resolve instead.
        if (!fs::exists(fs::path(AssetDatabase::Root()) / kSoundBankFile, ec)) return;
        LoadSoundBank();
        // A bank that failed to load has already put its issues in the list.
        if (!bank_) return;
        LogCapture log;
        for (const SoundEventDesc& e : bank_->events)
            for (const std::string& file : e.files) {
                std::string path = bank_->directory + "/" + file;
                if (!SampleBuffer::LoadWav(path))
                    issues.push_back(
                        {kSoundBankFile, "", e.path, "sound file '" + file + "' cannot be played"});
            }
    }

private:
    static constexpr const char* kSoundBankFile = "audio/events.json";

    // A text that names a file, mesh, scene or sound event must name one that exists and can be read.
    void CheckReference(DataIssue where, const std::string& text, ReferenceKind kind) {
        // The answer is worked out once for each pair of kind and text, so a texture used by fifty
        // objects is opened once. Each use still gets its own issue, with its own file and field.
        // The kind is part of the key because the same text can be good as one kind and wrong as
        // another.
        auto [it, fresh] = resolved_.try_emplace({static_cast<int>(kind), text});
        if (fresh) it->second = Resolve(text, kind);
        if (it->second.empty()) return;
        where.message = it->second;
        issues.push_back(std::move(where));
    }

    // Empty when the reference resolves, else what is wrong.
    std::string Resolve(const std::string& text, ReferenceKind kind) {
        std::string error;
        switch (kind) {
            case ReferenceKind::Texture: {
                if (!AssetDatabase::ValidPath(text, error)) return error;
                std::string bytes(8, '\0');
                // The name alone proves little, so the first eight bytes are compared with the PNG
                // signature. A shorter file fails on the count, and the image data after the
                // signature is not looked at.
                std::FILE* file = std::fopen((fs::path(AssetDatabase::Root()) / text).c_str(), "rb");
                std::size_t got = 0;
                if (file) {
                    got = std::fread(bytes.data(), 1, bytes.size(), file);
                    std::fclose(file);
                }
                if (!file) return "missing texture '" + text + "'";
                if (got != bytes.size() || bytes != "\x89PNG\r\n\x1a\n")
                    return "texture '" + text + "' is not a PNG file";
                return {};
            }
            case ReferenceKind::Mesh:
                return Mesh::Resolves(text, error) ? std::string() : error;
            case ReferenceKind::Scene: {
                std::error_code ec;
                const std::string path = SceneFile::PathOf(text);
                // Scenes are named, not given by path, so a slash is refused before the name's
                // path is looked up on disk.
                if (text.find('/') != std::string::npos || !AssetDatabase::ValidPath(path, error))
                    return "'" + text + "' is not a scene name";
                if (!fs::is_regular_file(fs::path(AssetDatabase::Root()) / path, ec))
                    return "no scene '" + text + "' (" + path + " is missing)";
                return {};
            }
            case ReferenceKind::SoundEvent:
                LoadSoundBank();
                // Three cases meet here. No bank file: bankTried_ is still false, and each text is
                // reported as unknown. A bank that loaded: the event is looked up in it. A file
                // that would not load: bankTried_ is true and bank_ is null, so the text passes
                // without a further issue.
                if (!bankTried_ || bank_) {
                    if (!bank_) return "unknown sound event '" + text + "': there is no " + kSoundBankFile;
                    if (!bank_->Find(text)) return "unknown sound event '" + text + "'";
                }
                return {};  // an unreadable bank was reported once by itself
        }
        return {};
    }

    // Loads the bank at most once, on the first call that finds its file. A missing file leaves
    // bankTried_ false, which is how Resolve tells "no bank" from "bad bank".
    void LoadSoundBank() {
        if (bankTried_) return;
        std::error_code ec;
        const fs::path file = fs::path(AssetDatabase::Root()) / kSoundBankFile;
        if (!fs::exists(file, ec)) return;
        bankTried_ = true;
        LogCapture log;
        auto bank = std::make_unique<SoundBank>();
        // The bank is kept only on success, so a non-null bank_ means it loaded. Errors logged on
        // the way become issues in either case.
        if (SoundBank::LoadFile(file.string(), *bank)) bank_ = std::move(bank);
        for (const Log::Entry& entry : log.Entries())
            if (entry.level == LogLevel::Error) issues.push_back({kSoundBankFile, "", "", entry.message});
        // Makes sure a failed load leaves at least one issue, even when the loader logged no
        // error.
        if (!bank_ && log.CountErrors() == 0) issues.push_back({kSoundBankFile, "", "", "cannot be read"});
    }

    struct Pending {
        DataIssue where;
        const AssetRefBase* ref;
        std::shared_ptr<Asset> owner;  // keeps the reference alive
    };

    // Checks that the target loads and, where the reference knows its type, that the asset suits
    // it. A reference that is not a TypedAssetRef is checked for existence only.
    void CheckAssetUse(DataIssue where, const AssetRefBase& ref) {
        const std::string& target = ref.Path();
        std::shared_ptr<Asset> asset = Find(target);
        if (!asset) {
            where.message = "missing asset '" + target + "'";
            issues.push_back(std::move(where));
            return;
        }
        auto* typed = dynamic_cast<const TypedAssetRef*>(&ref);
        if (typed && !typed->Accepts(*asset)) {
            where.message =
                "asset '" + target + "' is a " + asset->TypeName() + ", not a " + ref.AssetTypeName();
            issues.push_back(std::move(where));
        }
    }

    std::shared_ptr<Asset> Find(const std::string& path) {
        if (auto it = loaded_.find(path); it != loaded_.end()) return it->second;
        // A path outside data/ (a template) or one whose file failed already: load quietly.
        DataIssues ignored;
        std::shared_ptr<Asset> asset = AssetDatabase::LoadUncached(path, ignored);
        // Null is stored too, so a missing target is tried once here however many references name
        // it.
        loaded_[path] = asset;
        return asset;
    }

    // Assets by path, where null marks one that would not load.
    std::map<std::string, std::shared_ptr<Asset>> loaded_;
    std::vector<Pending> pendingAssets_;
    // Reference kind and text to the message for it; an empty message means the reference is good.
    std::map<std::pair<int, std::string>, std::string> resolved_;
    std::unique_ptr<SoundBank> bank_;
    bool bankTried_ = false;
};
}  // namespace

int RunDataCheck(const std::string& assetsRoot, std::ostream& out) {
    // A copy, because Root() returns a reference to the very string that SetRoot overwrites.
    const std::string previousRoot = AssetDatabase::Root();
    AssetDatabase::SetRoot(assetsRoot);
    // Cache keys do not include the root, so an asset loaded from the previous folder would
    // otherwise answer for the same path in this one.
    AssetDatabase::Clear();
    int count = 0;
    {
        // The block destroys the checker, and with it the assets and bank it holds, before the
        // cache is cleared and the root restored.
        Checker checker;
        for (const char* folder : {"data", "materials"})
            for (const std::string& path : JsonFiles(assetsRoot, folder)) checker.CheckAsset(path);
        // Comes after both folders, so a file in data can refer to one in materials and the other
        // way round.
        checker.CheckPendingAssetUses();
        for (const std::string& path : JsonFiles(assetsRoot, "templates")) checker.CheckTree(path, false);
        for (const std::string& path : JsonFiles(assetsRoot, "scenes")) checker.CheckTree(path, true);
        // The bank may already be loaded by a sound reference above; LoadSoundBank then returns at
        // once and its errors are not listed twice.
        checker.CheckSoundBank();
        for (const DataIssue& issue : checker.issues) out << issue.Text() << "\n";
        count = static_cast<int>(checker.issues.size());
    }
    // Templates the scenes used came from the checked root; the game loads its own afresh.
    AssetDatabase::Clear();
    AssetDatabase::SetRoot(previousRoot);
    // The total line is written even for good data: 0 gives "0 data errors", 1 gives "1 data
    // error".
    out << count << (count == 1 ? " data error" : " data errors") << "\n";
    return count;
}

}  // namespace bw
