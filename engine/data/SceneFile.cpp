/*
 * Turns a scene's JSON file into objects, one slice per call. Open checks the name and the file,
 * and the constructor at once starts Parse on another thread. Step polls for the result, queues
 * the root nodes on an ObjectTreeBuilder and from then on runs that builder until the slice is
 * used up. The two threads meet only in the future, so no lock is needed. The objects stay
 * inactive until Activate, which belongs after Step has returned Ready.
 */
#include "engine/data/SceneFile.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"

namespace bw {
namespace {
using json = nlohmann::json;

// Parsing counts for this much of a load; creating objects and setting fields share the rest.
constexpr float kParseShare = 0.1f;
constexpr float kCreateShare = 0.5f;

// A node that is not a JSON object still counts as one, so the total is zero only when the list is
// missing or empty.
std::size_t CountNodes(const json& node) {
    std::size_t n = 1;
    if (!node.is_object()) return n;
    auto children = node.find("children");
    if (children != node.end() && children->is_array())
        for (const json& c : *children) n += CountNodes(c);
    return n;
}

const bool kInstalled = [] {
    SceneManager::SetSceneSource(&SceneFile::Open);
    return true;
}();
}  // namespace

// Work units per frame when loads must replay identically: about a 2 ms slice on a phone.
constexpr int kDeterministicUnitsPerFrame = 64;

std::string SceneFile::PathOf(const std::string& name) {
    return "scenes/" + name + ".json";
}

std::unique_ptr<SceneLoadJob> SceneFile::Open(const std::string& name, std::string& error) {
    std::string path = PathOf(name);
    // A slash is refused even where the path itself would be valid, so a scene sits directly in
    // the scenes folder.
    if (name.find('/') != std::string::npos || !AssetDatabase::ValidPath(path, error)) {
        error = "'" + name + "' is not a scene name";
        return nullptr;
    }
    std::string full = AssetDatabase::Root() + "/" + path;
    std::error_code ec;
    // With the error_code overload a failed lookup does not throw; it reads as "no file".
    if (!std::filesystem::is_regular_file(full, ec)) {
        error = "no scene file '" + path + "' in '" + AssetDatabase::Root() + "'";
        return nullptr;
    }
    return std::make_unique<SceneFile>(full, path);
}

bool SceneFile::AddObjects(const json& file, Scene* scene, ObjectTreeBuilder& builder, std::string& error) {
    if (!file.is_object()) {
        error = "the file is not a JSON object";
        return false;
    }
    // Any other key fails the file before a node is queued, while a file without "objects" passes
    // as an empty scene.
    for (auto it = file.begin(); it != file.end(); ++it) {
        if (it.key() != "objects") {
            error = "unknown top-level key '" + it.key() + "'";
            return false;
        }
    }
    auto objects = file.find("objects");
    if (objects == file.end()) return true;
    if (!objects->is_array()) {
        error = "\"objects\" must be a list";
        return false;
    }
    // The builder keeps pointers to these nodes, so `file` must outlive the build.
    for (const json& node : *objects) builder.Add(node, scene, nullptr);
    return true;
}

SceneFile::SceneFile(std::string fullPath, std::string path) : path_(std::move(path)) {
    // Parse is static and gets its own path string, so the worker touches no member of this job.
    parsing_ = std::async(std::launch::async, &SceneFile::Parse, std::move(fullPath));
}

SceneFile::~SceneFile() {
    // get() leaves the future invalid, so this waits only for a job dropped before Step took the
    // result.
    if (parsing_.valid()) parsing_.wait();
}

SceneFile::Parsed SceneFile::Parse(const std::string& fullPath) {
    Parsed p;
    std::ifstream in(fullPath, std::ios::binary);
    if (!in) {
        p.error = "cannot read '" + fullPath + "'";
        return p;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        p.file = json::parse(text.str());
    } catch (const json::exception& e) {
        p.error = std::string("malformed JSON: ") + e.what();
        return p;
    }
    if (p.file.is_object())
        if (auto objects = p.file.find("objects"); objects != p.file.end() && objects->is_array())
            for (const json& node : *objects) p.nodes += CountNodes(node);
    return p;
}

SceneLoadJob::Status SceneFile::Step(Scene& scene, double budgetSeconds) {
    const bool deterministic = SceneManager::DeterministicLoads();
    if (!started_) {
        // A replayable run may not depend on how fast the parsing thread happens to be.
        if (deterministic) parsing_.wait();
        // A zero wait only polls, so the frame goes on while the worker is still parsing.
        if (parsing_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return Status::Working;
        parsed_ = parsing_.get();
        started_ = true;
        if (!parsed_.error.empty()) {
            error_ = path_ + ": " + parsed_.error;
            return Status::Failed;
        }
        builder_ = std::make_unique<ObjectTreeBuilder>(ObjectTreeBuilder::Options{.file = path_});
        std::string error;
        // parsed_ is a member declared before builder_, so the nodes outlive the builder that
        // points into them.
        if (!AddObjects(parsed_.file, &scene, *builder_, error)) {
            error_ = path_ + ": " + error;
            return Status::Failed;
        }
        fraction_ = kParseShare;
        return Status::Working;
    }
    auto start = std::chrono::steady_clock::now();
    bool more = true;
    int units = 0;
    // At least one unit runs even with a budget of zero, so a load keeps moving; a single long
    // unit can overrun the budget.
    do {
        more = builder_->Step();
        ++units;
    } while (more && (deterministic
                          ? units < kDeterministicUnitsPerFrame
                          : std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() <
                                budgetSeconds));
    if (builder_->Creating()) {
        // Template instances add objects the scene file does not count; the share never runs past its end.
        float created = parsed_.nodes ? static_cast<float>(builder_->ObjectsBuilt()) / parsed_.nodes : 1.0f;
        // With 200 counted nodes and 100 objects built this gives 0.1 + 0.5 * 0.5 = 0.35. The max
        // keeps the bar from moving backwards.
        fraction_ = std::max(fraction_, kParseShare + kCreateShare * std::min(created, 0.99f));
    } else if (builder_->FieldSetsTotal() > 0) {
        float set = static_cast<float>(builder_->FieldSetsDone()) / builder_->FieldSetsTotal();
        // With 30 of 40 field sets done this gives 0.6 + 0.4 * 0.75 = 0.9.
        fraction_ = std::max(fraction_, kParseShare + kCreateShare + (1 - kParseShare - kCreateShare) * set);
    }
    return more ? Status::Working : Status::Ready;
}

float SceneFile::Fraction() const {
    return fraction_;
}

void SceneFile::Activate(Scene&) {
    if (builder_) builder_->Activate();
}

}  // namespace bw
