/*
 * Copies a game object with its subtree. Clone first builds the whole copy inactive, collecting
 * pairs of original and copy and a map of ids, then copies each component's fields, and only at
 * the end activates the root, so components wake with their fields in place. The field copy runs
 * Reflect twice: once to record the values onto a tape, once to play them back into the other
 * component, with references inside the copied tree redirected to the copies.
 */
#include "engine/core/Instantiate.h"

#include <algorithm>
#include <unordered_map>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace bw {
namespace {
using Value = std::variant<bool, int, std::int64_t, float, double, std::string, Vector2, Vector3, Vector4,
                           Quaternion, Color, ObjectId, std::size_t>;

// raw is shared, so original and copy point to the same loaded asset.
struct AssetValue {
    std::string path;
    std::shared_ptr<void> raw;
};

// Reads fields into a flat tape; a player of the same type visits them in the same order.
class Recorder final : public FieldVisitor {
public:
    // Values in visiting order, without names; assets have a list of their own and take no slot
    // here.
    std::vector<Value> tape;
    std::vector<AssetValue> assets;
    bool IsLoading() const override { return false; }
    void Visit(std::string_view, bool& v) override { tape.emplace_back(v); }
    void Visit(std::string_view, int& v) override { tape.emplace_back(v); }
    void Visit(std::string_view, std::int64_t& v) override { tape.emplace_back(v); }
    void Visit(std::string_view, float& v) override { tape.emplace_back(v); }
    void Visit(std::string_view, double& v) override { tape.emplace_back(v); }
    void Visit(std::string_view, std::string& v) override { tape.emplace_back(v); }
    void Visit(std::string_view, Vector2& v) override { tape.emplace_back(v); }
    void Visit(std::string_view, Vector3& v) override { tape.emplace_back(v); }
    void Visit(std::string_view, Vector4& v) override { tape.emplace_back(v); }
    void Visit(std::string_view, Quaternion& v) override { tape.emplace_back(v); }
    void Visit(std::string_view, Color& v) override { tape.emplace_back(v); }
    void VisitObjectRef(std::string_view, RefBase& r, bool (*)(Object*)) override {
        tape.emplace_back(r.Id());
    }
    void VisitAsset(std::string_view, AssetRefBase& a) override { assets.push_back({a.Path(), a.Raw()}); }
    bool BeginRecord(std::string_view) override { return true; }
    void EndRecord() override {}
    bool BeginList(std::string_view, std::size_t& size) override {
        // The size goes ahead of the elements, so the player can report it before they are
        // visited.
        tape.emplace_back(size);
        return true;
    }
    void BeginElement(std::size_t) override {}
    void EndElement() override {}
    void EndList() override {}
};

// Writes a recording into a component of the same type. It must see the same visits in the same
// order, since names are ignored and values match by position alone. Example: the tape {int 3,
// float 0.5} sets the int visited first to 3, then the float to 0.5.
class Player final : public FieldVisitor {
public:
    Player(const Recorder& r, const std::vector<std::pair<ObjectId, ObjectId>>* remap)
        : rec_(r), remap_(remap) {}
    bool IsLoading() const override { return true; }
    void Visit(std::string_view, bool& v) override { Take(v); }
    void Visit(std::string_view, int& v) override { Take(v); }
    void Visit(std::string_view, std::int64_t& v) override { Take(v); }
    void Visit(std::string_view, float& v) override { Take(v); }
    void Visit(std::string_view, double& v) override { Take(v); }
    void Visit(std::string_view, std::string& v) override { Take(v); }
    void Visit(std::string_view, Vector2& v) override { Take(v); }
    void Visit(std::string_view, Vector3& v) override { Take(v); }
    void Visit(std::string_view, Vector4& v) override { Take(v); }
    void Visit(std::string_view, Quaternion& v) override { Take(v); }
    void Visit(std::string_view, Color& v) override { Take(v); }
    void VisitObjectRef(std::string_view, RefBase& r, bool (*)(Object*)) override {
        ObjectId id;
        Take(id);
        // A reference to something in the copied tree is turned to its copy; an id not in the map
        // stays, so references to outside objects still point there.
        if (remap_) {
            for (auto& [from, to] : *remap_)
                if (from == id) {
                    id = to;
                    break;
                }
        }
        r = Ref<Object>::FromId(id);
    }
    void VisitAsset(std::string_view, AssetRefBase& a) override {
        if (asset_ >= rec_.assets.size()) return;
        const AssetValue& v = rec_.assets[asset_++];
        a.SetPath(v.path);
        a.SetRaw(v.raw);
    }
    bool BeginRecord(std::string_view) override { return true; }
    void EndRecord() override {}
    bool BeginList(std::string_view, std::size_t& size) override {
        Take(size);
        return true;
    }
    void BeginElement(std::size_t) override {}
    void EndElement() override {}
    void EndList() override {}

private:
    template <typename T>
    void Take(T& out) {
        // Past the end of the tape the field keeps its value. On a type mismatch it does too, but
        // the slot is still used up, so the following fields stay aligned.
        if (pos_ >= rec_.tape.size()) return;
        if (const T* v = std::get_if<T>(&rec_.tape[pos_])) out = *v;
        ++pos_;
    }
    const Recorder& rec_;
    const std::vector<std::pair<ObjectId, ObjectId>>* remap_;
    std::size_t pos_ = 0;
    std::size_t asset_ = 0;
};

struct Pair {
    const GameObject* from;
    GameObject* to;
};
struct ComponentPair {
    Component* from;
    Component* to;
};

// Copies one object, then recurses into its children, appending to the three lists. Component
// fields are not copied here, because a reference may point to an object built later in the walk.
// scene matters only without a parent; children take their parent's scene.
GameObject* BuildTree(const GameObject& src, Transform* parent, Scene* scene, std::vector<Pair>& pairs,
                      std::vector<ComponentPair>& components,
                      std::vector<std::pair<ObjectId, ObjectId>>& remap) {
    GameObject* dst =
        parent ? GameObject::Create(src.Name(), parent) : GameObject::CreateInScene(src.Name(), scene);
    if (!dst) return nullptr;
    dst->SetActive(false);  // nothing wakes until the whole copy exists
    dst->SetTag(src.Tag());
    dst->SetLayer(src.Layer());
    Transform* st = src.transform();
    Transform* dt = dst->transform();
    dt->SetLocalPosition(st->LocalPosition());
    dt->SetLocalRotation(st->LocalRotation());
    dt->SetLocalScale(st->LocalScale());
    remap.emplace_back(src.Id(), dst->Id());
    remap.emplace_back(st->Id(), dt->Id());
    pairs.push_back({&src, dst});
    // Entry 0 is the Transform, which the new object already has and whose local values were
    // copied above.
    for (std::size_t i = 1; i < src.Components().size(); ++i) {
        Component* c = src.Components()[i].get();
        if (c->IsDestroyRequested() || !c->Type()) continue;
        if (!c->Type()->create) {
            Log::Error("Cannot copy component '" + c->TypeName() + "' of '" + src.Name() + "'");
            continue;
        }
        // The copy is inactive while it is built, so adding wakes nothing yet.
        Component* added = dst->AddComponent(*c->Type());
        if (!added) continue;
        added->SetEnabled(c->Enabled());
        remap.emplace_back(c->Id(), added->Id());
        components.push_back({c, added});
    }
    for (Transform* child : st->Children()) {
        const GameObject* cg = child->gameObject();
        // An object already due for destruction is left out with its subtree.
        if (cg->IsDestroyRequested()) continue;
        BuildTree(*cg, dt, scene, pairs, components, remap);
    }
    return dst;
}
}  // namespace

// With a null remap, references keep pointing to the original targets.
void CopyFields(Component& from, Component& to, const std::vector<std::pair<ObjectId, ObjectId>>* remap) {
    Recorder rec;
    from.Reflect(rec);
    Player player(rec, remap);
    to.Reflect(player);
}

// Null when the original is freed or the copy's root cannot be created. The copy goes to the
// parent's scene, else the active one.
GameObject* Instantiator::Clone(const GameObject& original, Transform* parent, const Vector3* position,
                                const Quaternion* rotation, bool worldPositionStays) {
    if (original.freed_) {
        Log::Error("Instantiate: the original object was destroyed");
        return nullptr;
    }
    Scene* scene = parent ? parent->gameObject()->GetScene() : SceneManager::GetActiveScene();
    if (!scene) scene = SceneManager::CreateScene("Untitled");
    std::vector<Pair> pairs;
    std::vector<ComponentPair> components;
    std::vector<std::pair<ObjectId, ObjectId>> remap;
    GameObject* root = BuildTree(original, parent, scene, pairs, components, remap);
    if (!root) return nullptr;
    // Only the root was made inactive for building; children keep the original's flags.
    for (const Pair& p : pairs)
        if (p.to != root) p.to->activeSelf_ = p.from->ActiveSelf();
    // Needs the complete remap and must come before SetActive, or components would wake with
    // default fields.
    for (const ComponentPair& c : components) CopyFields(*c.from, *c.to, &remap);
    if (position && rotation) {
        if (worldPositionStays) root->transform()->SetPositionAndRotation(*position, *rotation);
    }
    // Through RefreshActive this wakes the active part of the copy, provided the parent is active;
    // the copy of an inactive original stays asleep until it is activated.
    root->SetActive(original.ActiveSelf());
    return root;
}

}  // namespace bw
