#pragma once
#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/data/DataIssue.h"
#include "engine/data/JsonReader.h"

namespace bw {

class Scene;
class Template;

// Builds objects from template and scene nodes in small units, so a scene load can spread the work over
// frames: first every object with its components (inactive), then every component's fields (references
// by local id need all objects), then template overrides; Activate wakes the roots at the end.
//
// A node: {"id", "name", "tag", "layer", "active", "position", "rotation" (Euler degrees [x,y,z] or a
// quaternion [x,y,z,w]), "scale", "components": [{"type", "id", "enabled", "fields"}], "children"}, or a
// template instance {"template": "templates/x.json", "id", name/tag/layer/active/pose, "overrides":
// [{"object": "Child/Path", "component": "Type", "fields": {...}}]}.
class ObjectTreeBuilder {
public:
    // Objects nest at most this deep (a root is level 0): a deeper tree is refused where it passes the
    // limit, by the data check and by a load alike, so no walk over a tree ever meets a deeper one.
    static constexpr int kMaxHierarchyDepth = 1000;

    struct Options {
        std::string file;              // named in every issue
        DataIssues* issues = nullptr;  // null: each issue is logged as an error
        bool collectAssetUses = false;
    };
    struct AssetUseAt {
        DataIssue where;
        const AssetRefBase* ref;
    };
    struct ReferenceUseAt {
        DataIssue where;
        std::string text;
        ReferenceKind kind;
    };

    explicit ObjectTreeBuilder(Options options);
    ~ObjectTreeBuilder();
    ObjectTreeBuilder(const ObjectTreeBuilder&) = delete;
    ObjectTreeBuilder& operator=(const ObjectTreeBuilder&) = delete;

    // A node to build as a root of `scene` (parent null) or under `parent`; `root` stays alive until the
    // build is done.
    void Add(const nlohmann::json& node, Scene* scene, Transform* parent);
    // One unit of work; false when nothing is left.
    bool Step();
    void BuildAll() {
        while (Step()) {
        }
    }
    // For progress: objects made so far, and the field sets (components and overrides) once all exist.
    std::size_t ObjectsBuilt() const { return objectsBuilt_; }
    std::size_t FieldSetsDone() const { return fieldIndex_ + overrideIndex_; }
    std::size_t FieldSetsTotal() const { return fields_.size() + overrides_.size(); }
    bool Creating() const { return !nodes_.empty() || !rootQueue_.empty(); }

    // Each added root takes the active flag its node gives; the first one is the result of a template.
    void Activate();
    GameObject* FirstRoot() const;
    const std::vector<AssetUseAt>& AssetUses() const { return assetUses_; }
    const std::vector<ReferenceUseAt>& ReferenceUses() const { return referenceUses_; }

private:
    struct Scope;
    struct PendingNode {
        const nlohmann::json* node;
        Scene* scene;
        Transform* parent;
        Scope* scope;
        std::string parentPath;
        int depth;
        bool root;
        int level = 0;  // how many objects are above it
    };
    struct PendingFields {
        Ref<Component> component;
        const nlohmann::json* fields;
        Scope* scope;
        std::string object;
    };
    struct PendingOverride {
        Ref<GameObject> instance;
        const nlohmann::json* entry;
        Scope* scope;
        std::string object;
        int depth;
    };

    void CreateNode(const PendingNode& pending);
    void ApplyFields(const PendingFields& pending);
    void ApplyOverride(const PendingOverride& pending);
    void Issue(const std::string& object, std::string field, std::string message);
    Scope* NewScope();

    Options options_;
    std::deque<PendingNode> rootQueue_;  // added roots, in order
    std::vector<PendingNode> nodes_;     // a stack: children are pushed in reverse so siblings keep order
    std::vector<PendingFields> fields_;
    std::size_t fieldIndex_ = 0;
    std::vector<PendingOverride> overrides_;
    std::size_t overrideIndex_ = 0;
    bool overridesSorted_ = false;
    std::vector<std::pair<Ref<GameObject>, bool>> roots_;
    std::deque<std::unique_ptr<Scope>> scopes_;
    std::vector<std::shared_ptr<Template>> templates_;  // keeps the nodes of used templates alive
    std::vector<AssetUseAt> assetUses_;
    std::vector<ReferenceUseAt> referenceUses_;
    std::size_t objectsBuilt_ = 0;
};

}  // namespace bw
