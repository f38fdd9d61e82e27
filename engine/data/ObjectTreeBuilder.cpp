/*
 * Builds GameObjects from JSON descriptions in small steps, so a caller can spread the work. Add
 * queues roots, and each Step creates one object, fills one component's fields or applies one
 * override, in that order of phases. Fields wait until the queued objects exist, so a reference
 * can name an object that appears later in the text. Overrides come last and win over template
 * values. Activate then gives the roots their wanted active state. Pending entries point into the
 * JSON, so it must stay alive and unchanged until the steps are done.
 */
#include "engine/data/ObjectTreeBuilder.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/JsonValue.h"
#include "engine/data/Template.h"

namespace bw {
namespace {
using json = nlohmann::json;

// Template instances inside templates: deeper than this is a template that includes itself.
constexpr int kMaxTemplateDepth = 16;

// CreateNode reports any key outside these lists, so a new key has to be added here as well as
// read there. An instance has no "components" or "children" of its own, because both come from its
// template.
const char* const kObjectKeys[] = {"id",       "name",     "tag",   "layer",      "active",
                                   "position", "rotation", "scale", "components", "children"};
const char* const kInstanceKeys[] = {"template", "id",       "name",     "tag",   "layer",
                                     "active",   "position", "rotation", "scale", "overrides"};

template <std::size_t N>
bool Known(const std::string& key, const char* const (&keys)[N]) {
    return std::find_if(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; }) !=
           std::end(keys);
}

// A key of the instance node first, then of the template's root node.
const json* Key(const json* first, const json* second, const char* name) {
    // The first node that has the key wins, even if its value is null or of the wrong type; the
    // template's value is not a fallback for a bad one. Either pointer may be null.
    for (const json* j : {first, second}) {
        if (!j) continue;
        auto it = j->find(name);
        if (it != j->end()) return &*it;
    }
    return nullptr;
}
}  // namespace

// One namespace of local ids. It keeps ObjectIds and asks ObjectTable at each Find, rather than
// holding pointers to the objects.
struct ObjectTreeBuilder::Scope final : LocalIds {
    std::unordered_map<int, ObjectId> ids;
    Object* Find(int id) const override {
        auto it = ids.find(id);
        return it == ids.end() ? nullptr : ObjectTable::Get(it->second);
    }
};

ObjectTreeBuilder::ObjectTreeBuilder(Options options) : options_(std::move(options)) {}
// Defined after Scope, because destroying the owned scopes needs the complete type.
ObjectTreeBuilder::~ObjectTreeBuilder() = default;

// Each scope is allocated on its own, so the returned pointer stays valid while `scopes_` grows;
// pending entries hold such pointers.
ObjectTreeBuilder::Scope* ObjectTreeBuilder::NewScope() {
    scopes_.push_back(std::make_unique<Scope>());
    return scopes_.back().get();
}

// Adds the issue to the caller's list when there is one, and logs it otherwise, so a problem is
// never dropped.
void ObjectTreeBuilder::Issue(const std::string& object, std::string field, std::string message) {
    DataIssue issue{options_.file, object, std::move(field), std::move(message)};
    if (options_.issues)
        options_.issues->push_back(std::move(issue));
    else
        Log::Error(issue.Text());
}

void ObjectTreeBuilder::Add(const json& node, Scene* scene, Transform* parent) {
    // The roots share the first scope, so they can refer to one another and their ids must be
    // unique across all of them. Template scopes are added later and never come first.
    Scope* scope = scopes_.empty() ? NewScope() : scopes_.front().get();
    rootQueue_.push_back({&node, scene, parent, scope, "", 0, true});
}

// Does at most one unit of work and returns false when none is left. A root is taken from the
// queue only once the previous root's tree has been created.
bool ObjectTreeBuilder::Step() {
    if (nodes_.empty() && !rootQueue_.empty()) {
        nodes_.push_back(rootQueue_.front());
        rootQueue_.pop_front();
    }
    if (!nodes_.empty()) {
        // Copied out before the pop, because CreateNode pushes children onto the same vector.
        PendingNode next = nodes_.back();
        nodes_.pop_back();
        CreateNode(next);
        return true;
    }
    if (fieldIndex_ < fields_.size()) {
        ApplyFields(fields_[fieldIndex_++]);
        return true;
    }
    // Depth counts template nesting. An override written in a template at depth 1 applies before
    // one in the outer file at depth 0, which then overwrites it. The stable sort keeps the order
    // of creation among equals.
    if (!overridesSorted_) {
        // Overrides written closer to the instance apply first, so the outer file has the last word.
        std::stable_sort(
            overrides_.begin(), overrides_.end(),
            [](const PendingOverride& a, const PendingOverride& b) { return a.depth > b.depth; });
        overridesSorted_ = true;
    }
    if (overrideIndex_ < overrides_.size()) {
        ApplyOverride(overrides_[overrideIndex_++]);
        return true;
    }
    return false;
}

// Creates one object with its components, and queues its fields, overrides and children. `node` is
// the entry as written, while `desc` is where components and children come from: the node itself,
// or the template's root for an instance. Most bad values are reported and skipped, so the rest of
// the object is still built.
void ObjectTreeBuilder::CreateNode(const PendingNode& p) {
    const json& node = *p.node;
    if (!node.is_object()) {
        Issue(p.parentPath, "", "an object entry must be a JSON object");
        return;
    }
    if (p.level > kMaxHierarchyDepth) {
        Issue(p.parentPath, "children",
              "objects nest deeper than " + std::to_string(kMaxHierarchyDepth) +
                  " levels; the rest is not built");
        return;
    }
    // A template instance takes its components and children from the template, in a scope of its own.
    const json* instance = nullptr;
    const json* desc = &node;
    Scope* inner = p.scope;
    std::string error;
    auto nameIt = node.find("name");
    std::string name = nameIt != node.end() && nameIt->is_string() ? nameIt->get<std::string>() : "";
    auto templateIt = node.find("template");
    if (templateIt != node.end()) {
        std::string at =
            p.parentPath.empty() || name.empty() ? p.parentPath + name : p.parentPath + "/" + name;
        if (!templateIt->is_string()) {
            Issue(at, "template", "expected a template path");
            return;
        }
        std::string path = templateIt->get<std::string>();
        // Without this limit a template that includes itself would expand forever. Instances at
        // depths 0 to 15 are expanded, and one at depth 16 is refused.
        if (p.depth >= kMaxTemplateDepth) {
            Issue(at, "template",
                  "templates nest too deep at '" + path + "' (does a template include itself?)");
            return;
        }
        std::shared_ptr<Asset> any = AssetDatabase::LoadAny(path, &error);
        auto tmpl = std::dynamic_pointer_cast<Template>(any);
        if (!tmpl) {
            // A null `any` means that loading failed and `error` has the reason; a non-null one is
            // an asset of another type.
            Issue(at, "template", any ? "'" + path + "' is not a template" : "missing template: " + error);
            return;
        }
        // Keeps the template alive, since `desc` and the entries queued below point into its JSON.
        templates_.push_back(tmpl);
        instance = &node;
        desc = &tmpl->Root();
        // A fresh scope for each instance lets the same template be used twice without its local
        // ids clashing.
        inner = NewScope();
        for (auto it = node.begin(); it != node.end(); ++it)
            if (!Known(it.key(), kInstanceKeys)) Issue(at, it.key(), "unknown field");
    }
    // Reached when the node gives no usable name. A name of the wrong type is reported here, and
    // the object is still built under the default name.
    if (name.empty()) {
        const json* n = Key(instance, desc, "name");
        if (n && !JsonValue::Read(*n, name, error)) Issue(p.parentPath, "name", error);
        if (name.empty()) name = "GameObject";
    }
    const std::string path = p.parentPath.empty() ? name : p.parentPath + "/" + name;
    if (desc->is_object())
        for (auto it = desc->begin(); it != desc->end(); ++it)
            if (!Known(it.key(), kObjectKeys)) Issue(path, it.key(), "unknown field");

    GameObject* go = p.parent ? GameObject::Create(name, p.parent) : SceneManager::CreateRoot(p.scene, name);
    // Nothing has been queued for this node yet, so returning here also leaves out its children.
    if (!go) return;
    ++objectsBuilt_;
    bool active = true;
    if (const json* j = Key(instance, desc, "active"); j && !JsonValue::Read(*j, active, error))
        Issue(path, "active", error);
    // Roots stay inactive until Activate, so nothing wakes while the tree is incomplete.
    if (p.root) {
        go->SetActive(false);
        // Stores the state the JSON asks for, not the current one; Activate applies it.
        roots_.emplace_back(go, active);
    } else {
        go->SetActive(active);
    }
    if (const json* j = Key(instance, desc, "tag")) {
        std::string tag;
        if (JsonValue::Read(*j, tag, error))
            go->SetTag(tag);
        else
            Issue(path, "tag", error);
    }
    if (const json* j = Key(instance, desc, "layer")) {
        int layer = 0;
        if (!JsonValue::Read(*j, layer, error))
            Issue(path, "layer", error);
        else if (layer < 0 || layer > 31)
            Issue(path, "layer", "layer " + std::to_string(layer) + " is not in 0..31");
        else
            go->SetLayer(layer);
    }
    Transform* t = go->transform();
    // An instance's value replaces the template's as a whole. With {"y": 2} on the instance, x and
    // z keep what the new object's transform holds and do not come from the template's "position".
    if (const json* j = Key(instance, desc, "position")) {
        Vector3 v = t->LocalPosition();
        if (JsonValue::Read(*j, v, error))
            t->SetLocalPosition(v);
        else
            Issue(path, "position", error);
    }
    if (const json* j = Key(instance, desc, "rotation")) {
        Quaternion q = t->LocalRotation();
        Vector3 euler;
        // Three numbers, or an object without "w", are Euler angles: [0, 90, 0] is Euler and [0,
        // 0, 0, 1] a quaternion. Any other shape goes to the quaternion reader, which supplies the
        // error text.
        bool isEuler = (j->is_array() && j->size() == 3) || (j->is_object() && !j->contains("w"));
        if (isEuler && JsonValue::Read(*j, euler, error))
            t->SetLocalRotation(Quaternion::Euler(euler));
        else if (!isEuler && JsonValue::Read(*j, q, error))
            t->SetLocalRotation(q);
        else
            Issue(path, "rotation", error);
    }
    if (const json* j = Key(instance, desc, "scale")) {
        Vector3 v = t->LocalScale();
        if (JsonValue::Read(*j, v, error))
            t->SetLocalScale(v);
        else
            Issue(path, "scale", error);
    }
    // On a duplicate id `emplace` keeps the first owner, so references go on resolving to that one
    // and the second use is reported. A missing id is fine; the object just cannot be referred to
    // by number.
    auto registerId = [&](const json* idValue, Scope* scope, ObjectId target, const char* what) {
        if (!idValue) return;
        int id = 0;
        if (!JsonValue::Read(*idValue, id, error)) {
            Issue(path, what, error);
        } else if (!scope->ids.emplace(id, target).second) {
            Issue(path, what, "duplicate local id " + std::to_string(id));
        }
    };
    // An instance's root can have two ids: the one on the instance node for the surrounding file,
    // and the template root's own for references inside the template.
    if (instance) {
        registerId(Key(instance, nullptr, "id"), p.scope, go->Id(), "id");
        registerId(Key(desc, nullptr, "id"), inner, go->Id(), "id");
    } else {
        registerId(Key(desc, nullptr, "id"), p.scope, go->Id(), "id");
    }

    if (const json* list = Key(desc, nullptr, "components")) {
        if (!list->is_array()) Issue(path, "components", "expected a list");
        // The array test in the condition skips a malformed list, which was reported once above,
        // while the overrides and children below are still handled.
        for (std::size_t i = 0; list->is_array() && i < list->size(); ++i) {
            const json& c = (*list)[i];
            std::string at = "components[" + std::to_string(i) + "]";
            auto typeIt = c.is_object() ? c.find("type") : c.end();
            if (typeIt == c.end() || !typeIt->is_string()) {
                Issue(path, at, "a component needs a \"type\"");
                continue;
            }
            std::string typeName = typeIt->get<std::string>();
            const ComponentType* type = ComponentRegistry::Find(typeName);
            // "Transform" is refused because the object already has one, which the position,
            // rotation and scale keys set.
            if (!type || !type->create || typeName == "Transform") {
                Issue(path, at, "unknown component type '" + typeName + "'");
                continue;
            }
            for (auto it = c.begin(); it != c.end(); ++it)
                if (it.key() != "type" && it.key() != "id" && it.key() != "enabled" && it.key() != "fields")
                    Issue(path, at + "." + it.key(), "unknown field");
            Component* added = go->AddComponent(*type);
            if (!added) continue;
            registerId(Key(&c, nullptr, "id"), inner, added->Id(), "components.id");
            if (auto e = c.find("enabled"); e != c.end()) {
                bool enabled = true;
                if (JsonValue::Read(*e, enabled, error))
                    added->SetEnabled(enabled);
                else
                    Issue(path, typeName + ".enabled", error);
            }
            // Only queued here: the fields may refer to objects that are not created yet. `inner`
            // makes references resolve among the template's ids for an instance, and in the
            // surrounding scope otherwise.
            if (auto f = c.find("fields"); f != c.end()) fields_.push_back({added, &*f, inner, path});
        }
    }
    if (instance) {
        // Overrides keep `p.scope`, not `inner`, so references in them use the ids of the file
        // that wrote the override.
        if (auto o = instance->find("overrides"); o != instance->end()) {
            if (!o->is_array()) Issue(path, "overrides", "expected a list");
            for (std::size_t i = 0; o->is_array() && i < o->size(); ++i)
                overrides_.push_back({go, &(*o)[i], p.scope, path, p.depth});
        }
    }
    if (const json* children = Key(desc, nullptr, "children")) {
        if (!children->is_array()) {
            Issue(path, "children", "expected a list");
            return;
        }
        // Only entering a template raises the depth, whereas `level` rises with each generation of
        // children.
        int depth = instance ? p.depth + 1 : p.depth;
        // `nodes_` is taken from the back, so pushing in reverse creates the children in written
        // order, each with its whole subtree before the next sibling.
        for (auto it = children->rbegin(); it != children->rend(); ++it)
            nodes_.push_back({&*it, p.scene, t, inner, path, depth, false, p.level + 1});
    }
}

// Serves both a component's own fields and an override's. Keys the JSON leaves out keep their
// values, which is how an override changes just the fields it names.
void ObjectTreeBuilder::ApplyFields(const PendingFields& p) {
    Component* c = p.component.Get();
    // The component may have gone since it was queued; its fields are then skipped without an
    // issue.
    if (!c) return;
    const std::string& type = c->TypeName();
    if (!p.fields->is_object()) {
        Issue(p.object, type + ".fields", "expected an object");
        return;
    }
    JsonReader reader(*p.fields, {.reportUnknown = true, .ids = p.scope});
    c->Reflect(reader);
    reader.Finish();
    // The reader knows only relative field paths, so file, object and component type are added
    // here: "stats.damage" becomes the type name followed by ".stats.damage".
    for (const DataIssue& issue : reader.Issues()) Issue(p.object, type + "." + issue.field, issue.message);
    if (!options_.collectAssetUses) return;
    for (const AssetUse& use : reader.AssetUses())
        assetUses_.push_back({{options_.file, p.object, type + "." + use.field, ""}, use.ref});
    for (const ReferenceUse& use : reader.ReferenceUses())
        referenceUses_.push_back({{options_.file, p.object, type + "." + use.field, ""}, use.text, use.kind});
}

void ObjectTreeBuilder::ApplyOverride(const PendingOverride& p) {
    GameObject* instance = p.instance.Get();
    if (!instance) return;
    const json& entry = *p.entry;
    std::string object, typeName;
    std::string error;
    // For an entry that is not an object all three iterators equal `end()`, so the check below
    // rejects it with the same message as one with missing keys.
    auto objectIt = entry.is_object() ? entry.find("object") : entry.end();
    auto typeIt = entry.is_object() ? entry.find("component") : entry.end();
    auto fieldsIt = entry.is_object() ? entry.find("fields") : entry.end();
    if (typeIt == entry.end() || !typeIt->is_string() || fieldsIt == entry.end()) {
        Issue(p.object, "overrides", "an override needs \"component\" and \"fields\"");
        return;
    }
    if (objectIt != entry.end() && !JsonValue::Read(*objectIt, object, error)) {
        Issue(p.object, "overrides.object", error);
        return;
    }
    typeName = typeIt->get<std::string>();
    // Without an "object" the override targets the instance's own root; otherwise the text is
    // looked up from the root's transform.
    Transform* target = object.empty() ? instance->transform() : instance->transform()->Find(object);
    std::string at = object.empty() ? p.object : p.object + "/" + object;
    if (!target) {
        Issue(p.object, "overrides", "no object '" + object + "' in the template");
        return;
    }
    for (const auto& c : target->gameObject()->Components()) {
        // Only the first live component of the type gets the fields, even when the object has
        // several; one already marked for destruction is passed over.
        if (c->TypeName() != typeName || c->IsDestroyRequested()) continue;
        ApplyFields({c.get(), &*fieldsIt, p.scope, at});
        return;
    }
    Issue(at, "overrides", "the object has no component '" + typeName + "'");
}

// To be called once Step has returned false, since a root switched on earlier could wake before
// its fields and overrides are set. Roots that no longer exist are skipped.
void ObjectTreeBuilder::Activate() {
    for (auto& [root, active] : roots_)
        if (GameObject* go = root.Get()) go->SetActive(active);
}

// Null before the first root has been created, and also when that root has since gone, even if
// later roots remain.
GameObject* ObjectTreeBuilder::FirstRoot() const {
    return roots_.empty() ? nullptr : roots_.front().first.Get();
}

}  // namespace bw
