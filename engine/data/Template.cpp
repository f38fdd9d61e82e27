/*
 * Keeps the JSON tree of one template and builds a fresh object tree from it on request. The
 * static Instantiate calls load the template by path first; every variant ends in Build, which
 * runs an ObjectTreeBuilder to its end within the call, where a scene load spreads the same work
 * over frames.
 */
#include "engine/data/Template.h"

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/ObjectTreeBuilder.h"

namespace bw {

BW_ASSET(Template);

// Starts as an empty object, so Root() has something to refer to before Read has run.
Template::Template() : root_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {}
// Defined here because unique_ptr needs the complete JSON type to delete it, and the header only
// declares that type.
Template::~Template() = default;

void Template::Read(const nlohmann::json& file, DataIssues& issues) {
    // The tree is checked as it is built; here it is only kept.
    *root_ = file;
}

GameObject* Template::Instantiate(std::string_view path, Transform* parent) {
    auto t = AssetDatabase::Load<Template>(path);
    return t ? t->Build(parent, nullptr, nullptr) : nullptr;
}

GameObject* Template::Instantiate(std::string_view path, Vector3 position, Quaternion rotation,
                                  Transform* parent) {
    auto t = AssetDatabase::Load<Template>(path);
    return t ? t->Build(parent, &position, &rotation) : nullptr;
}

GameObject* Template::Instantiate(Transform* parent) {
    return Build(parent, nullptr, nullptr);
}

GameObject* Template::Instantiate(Vector3 position, Quaternion rotation, Transform* parent) {
    return Build(parent, &position, &rotation);
}

GameObject* Template::Build(Transform* parent, const Vector3* position, const Quaternion* rotation) {
    if (parent && (parent->gameObject()->IsDestroyRequested() || !parent->gameObject()->GetScene())) {
        Log::Error("Template '" + Path() + "': the parent was destroyed");
        return nullptr;
    }
    Scene* scene = parent ? parent->gameObject()->GetScene() : SceneManager::GetActiveScene();
    if (!scene) scene = SceneManager::CreateScene("Untitled");
    ObjectTreeBuilder builder({.file = Path()});
    builder.Add(*root_, scene, parent);
    builder.BuildAll();
    // Null when the node produced no root object.
    GameObject* root = builder.FirstRoot();
    if (!root) return nullptr;
    // The given pose replaces the node's own before Activate, so whatever wakes up already sees
    // the final position.
    if (position && rotation) root->transform()->SetPositionAndRotation(*position, *rotation);
    builder.Activate();
    return root;
}

}  // namespace bw
