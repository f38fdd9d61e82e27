/*
 * Turns a scene file into objects and a tree of objects into comparable text. BuildSceneFile
 * parses the file and hands it to an ObjectTreeBuilder, gathering the problems found on the way.
 * DescribeTree walks the tree twice: NamePaths first gives every object and component a path, then
 * Describe prints them and writes references as those paths. Both walks must form paths through
 * ObjectPath with the same indices, or a reference would not match the line it points to.
 */
#include "tests/support/SceneTree.h"

#include <fstream>
#include <sstream>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonWriter.h"
#include "engine/data/ObjectTreeBuilder.h"
#include "engine/data/SceneFile.h"

namespace bw::test {
namespace {

// Roots pass an empty parent, so the third child "Enemy" of the first root "Level" becomes
// "/Level[0]/Enemy[2]".
std::string ObjectPath(GameObject* go, int siblingIndex, const std::string& parent) {
    // Sibling index keeps two children of one name apart.
    return parent + "/" + go->Name() + "[" + std::to_string(siblingIndex) + "]";
}

void NamePaths(GameObject* go, const std::string& path,
               std::unordered_map<std::uint64_t, std::string>& names) {
    names[go->Id().Packed()] = path;
    names[go->transform()->Id().Packed()] = path + "#Transform";
    // Counts components per type, so two BoxColliders on one object end in "#BoxCollider[0]" and
    // "#BoxCollider[1]".
    std::unordered_map<std::string, int> seen;
    for (const auto& c : go->Components()) {
        int n = seen[c->TypeName()]++;
        names[c->Id().Packed()] = path + "#" + c->TypeName() + "[" + std::to_string(n) + "]";
    }
    const auto& children = go->transform()->Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject* child = children[i]->gameObject();
        NamePaths(child, ObjectPath(child, static_cast<int>(i), path), names);
    }
}

std::string Vec(Vector3 v) {
    std::ostringstream out;
    // Nine significant digits are enough to tell any two different floats apart.
    out.precision(9);
    out << v.x << "," << v.y << "," << v.z;
    return out.str();
}

// The rotation goes straight into `out`, so the caller must have set that stream's precision
// already.
void Describe(GameObject* go, const std::string& path,
              const std::unordered_map<std::uint64_t, std::string>& names, std::ostringstream& out) {
    Transform* t = go->transform();
    Quaternion q = t->LocalRotation();
    out << path << " tag=" << go->Tag() << " layer=" << go->Layer() << " active=" << go->ActiveSelf()
        << " pos=" << Vec(t->LocalPosition()) << " rot=" << q.x << "," << q.y << "," << q.z << "," << q.w
        << " scale=" << Vec(t->LocalScale()) << "\n";
    // Gives a reference one of three forms: the path when the target is in this tree, JSON null
    // for the empty id, and "<outside>" for anything else.
    auto refs = [&](ObjectId id) -> nlohmann::json {
        auto it = names.find(id.Packed());
        if (it != names.end()) return it->second;
        return id.Packed() == ObjectId{}.Packed() ? nlohmann::json() : nlohmann::json("<outside>");
    };
    for (const auto& c : go->Components()) {
        // The pose is already on the object's own line.
        if (c->TypeName() == "Transform") continue;
        JsonWriter writer(refs);
        c->Reflect(writer);
        out << "  " << c->TypeName() << " enabled=" << c->Enabled() << " " << writer.Result().dump() << "\n";
    }
    const auto& children = t->Children();
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject* child = children[i]->gameObject();
        Describe(child, ObjectPath(child, static_cast<int>(i), path), names, out);
    }
}

}  // namespace

bool BuildSceneFile(const std::string& sceneName, Scene* scene, std::string& error) {
    std::ifstream in(AssetDatabase::Root() + "/" + SceneFile::PathOf(sceneName));
    if (!in) {
        error = "no scene file for '" + sceneName + "'";
        return false;
    }
    // With exceptions off, bad JSON comes back as a discarded value, which the next check reports.
    nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
    if (file.is_discarded()) {
        error = "the scene file of '" + sceneName + "' is not JSON";
        return false;
    }
    DataIssues issues;
    ObjectTreeBuilder builder({.file = SceneFile::PathOf(sceneName), .issues = &issues});
    if (!SceneFile::AddObjects(file, scene, builder, error)) return false;
    builder.BuildAll();
    // Adds one line per issue to whatever `error` already holds. A single issue makes the result
    // false, even though the builder has run by then.
    for (const DataIssue& issue : issues) error += issue.Text() + "\n";
    return issues.empty();
}

std::string DescribeTree(const Scene& scene) {
    std::unordered_map<std::uint64_t, std::string> names;
    const auto& roots = scene.RootObjects();
    // Names all roots before any is described, since a reference may point to an object further
    // on.
    for (std::size_t i = 0; i < roots.size(); ++i)
        NamePaths(roots[i], ObjectPath(roots[i], static_cast<int>(i), ""), names);
    std::ostringstream out;
    out.precision(9);
    for (std::size_t i = 0; i < roots.size(); ++i)
        Describe(roots[i], ObjectPath(roots[i], static_cast<int>(i), ""), names, out);
    return out.str();
}

std::uint64_t TextHash(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    // The bytes are taken as unsigned, because a signed char above 127 would be sign-extended and
    // change the hash between platforms. The product wraps modulo 2^64 by design. Empty text
    // returns the starting value unchanged.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace bw::test
