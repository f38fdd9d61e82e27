/*
 * Holds local position, rotation and scale, and works out the world matrix and rotation only when
 * asked. Setters write local values and call MarkDirty, which flags the subtree; getters call
 * Recompute, which refreshes the parents first. Both lean on one rule: a clean node has clean
 * ancestors, so a dirty node has no clean descendants. World setters convert into the parent's
 * space and go through the local ones. SetParent and SetSiblingIndex keep the parent's child list
 * or the scene's root list in step.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace bw {
namespace {
// Shared by all transforms, so each marking gets a value of its own.
std::uint64_t gStamp = 1;

// An axis with a scale of nearly zero gives 0 instead of infinity, so the results stay usable as
// local values.
Vector3 SafeDivide(Vector3 a, Vector3 b) {
    auto d = [](float x, float y) { return std::fabs(y) > 1e-12f ? x / y : 0.0f; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}
}  // namespace

void Transform::MarkDirty() {
    // Everything below is dirty already, so the walk can stop.
    if (dirty_) return;
    dirty_ = true;
    stamp_ = ++gStamp;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::Recompute() const {
    if (!dirty_) return;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Must run before the parent's cached world values are read on the next lines.
        parent_->Recompute();
        world_ = parent_->world_ * local;
        // Normalized so rounding errors do not build up down a deep hierarchy.
        worldRotation_ = (parent_->worldRotation_ * localRotation_).Normalized();
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(Vector3 p) {
    if (!p.IsFinite()) {
        Log::Error("Ignored a position that is not a number on '" + gameObject()->Name() + "'");
        return;
    }
    localPosition_ = p;
    dirty_ = false;  // force the stamp to move even when a parent is already dirty
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion r) {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.z) || !std::isfinite(r.w)) {
        Log::Error("Ignored a rotation that is not a number on '" + gameObject()->Name() + "'");
        return;
    }
    // Kept at unit length; a root's world rotation is copied from it unchanged.
    localRotation_ = r.Normalized();
    dirty_ = false;
    MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
    if (!s.IsFinite()) {
        Log::Error("Ignored a scale that is not a number on '" + gameObject()->Name() + "'");
        return;
    }
    localScale_ = s;
    dirty_ = false;
    MarkDirty();
}

// The reference points at the cache, so its contents change when a later read recomputes it.
const Matrix4x4& Transform::LocalToWorldMatrix() const {
    Recompute();
    return world_;
}

Vector3 Transform::Position() const {
    Recompute();
    return world_.GetPosition();
}

Quaternion Transform::Rotation() const {
    Recompute();
    return worldRotation_;
}

// Multiplies axis by axis up to the root without regard to rotation: 2 above 3 gives 6.
Vector3 Transform::LossyScale() const {
    return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
}

// Undoes the translation, then the rotation, then the scale.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 local = Quaternion::Inverse(Rotation()) * (p - Position());
    return SafeDivide(local, LossyScale());
}

void Transform::SetPosition(Vector3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion r) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->Rotation()) * r : r);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion r) {
    SetPosition(p);
    SetRotation(r);
}

void Transform::Translate(Vector3 delta, Space space) {
    SetPosition(Position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 euler, Space space) {
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    Quaternion q = Quaternion::Euler(euler);
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * Rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Moving leaves the rotation alone, so the next line still reads the old one. Half a turn
    // about y through the origin takes (1,0,0) to (-1,0,0).
    SetPosition(point + q * (Position() - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - Position();
    // Closer than 1e-5 units there is no usable direction, so the rotation stays as it is.
    if (d.SqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

// Counts a transform as its own child; SetParent relies on this to refuse parenting to itself.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (parent == parent_) return;
    if (parent && parent->IsChildOf(this)) {
        Log::Error("Cannot put '" + go->Name() + "' under '" + parent->gameObject()->Name() +
                   "': it would become its own child");
        return;
    }
    if (parent && (parent->gameObject()->freed_ || !parent->gameObject()->GetScene())) {
        Log::Error("Cannot put '" + go->Name() + "' under a destroyed parent");
        return;
    }
    // Read before unlinking, because the world pose still depends on the old parent.
    Vector3 worldPos = Position();
    Quaternion worldRot = Rotation();
    Vector3 worldScale = LossyScale();

    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
    } else if (go->GetScene()) {
        go->GetScene()->RemoveRoot(go);
    }
    parent_ = parent;
    if (parent) {
        parent->children_.push_back(this);
        if (parent->gameObject()->GetScene() != go->GetScene())
            go->SetSceneRecursive(parent->gameObject()->GetScene());
    } else if (go->GetScene()) {
        go->GetScene()->AddRoot(go);
    }
    // Otherwise the local values stay and the object moves with its new parent.
    if (worldPositionStays) {
        if (parent) {
            localPosition_ = parent->InverseTransformPoint(worldPos);
            localRotation_ = (Quaternion::Inverse(parent->Rotation()) * worldRot).Normalized();
            localScale_ = SafeDivide(worldScale, parent->LossyScale());
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // The fields were written without the setters, so the flag is cleared to make MarkDirty issue
    // a new stamp.
    dirty_ = false;
    MarkDirty();
    go->RefreshActive(parent ? parent->gameObject()->ActiveInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) {
        Log::Error("Child index " + std::to_string(index) + " is out of range on '" + gameObject()->Name() +
                   "'");
        return nullptr;
    }
    return children_[static_cast<std::size_t>(index)];
}

// Matches one '/'-separated name per level among direct children, active or not. It follows the
// first match only: if two children are named A and just the second holds B, "A/B" gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject()->Name() == part) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    // An empty path never leaves this node and gives null.
    return const_cast<Transform*>(t == this ? nullptr : t);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    Scene* s = gameObject()->GetScene();
    if (!s) return 0;
    auto& roots = s->RootObjects();
    auto it = std::find(roots.begin(), roots.end(), gameObject());
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    GameObject* go = gameObject();
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
        // Clamped after the removal, so the index is the final position: moving a to 2 in a, b, c
        // gives b, c, a.
        index = std::clamp(index, 0, static_cast<int>(s.size()));
        s.insert(s.begin() + index, this);
    } else if (Scene* scene = go->GetScene()) {
        scene->RemoveRoot(go);
        scene->AddRoot(go, index);
    }
}

void Transform::DetachChildren() {
    // Copied because SetParent erases each child from children_ during the loop.
    auto children = children_;
    for (Transform* c : children) c->SetParent(nullptr, true);
}

}  // namespace bw
