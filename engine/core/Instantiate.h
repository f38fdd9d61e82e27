#pragma once
#include "engine/core/GameObject.h"

namespace bw {

// Deep copies of live objects (and, through the data layer, of templates). A copy has the original's
// objects, components and the fields their Reflect declares; references into the copied tree point at the
// copies, references outside it stay. The copy wakes as a newly created object would.
class Instantiator {
public:
    static GameObject* Clone(const GameObject& original, Transform* parent, const Vector3* position,
                             const Quaternion* rotation, bool worldPositionStays);
};

inline GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr) {
    return original ? Instantiator::Clone(*original, parent, nullptr, nullptr, false) : nullptr;
}
inline GameObject* Instantiate(const GameObject* original, Vector3 position, Quaternion rotation,
                               Transform* parent = nullptr) {
    return original ? Instantiator::Clone(*original, parent, &position, &rotation, true) : nullptr;
}
// The copy's component that matches the original component.
template <typename T>
T* Instantiate(const T* original, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>);
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}
template <typename T>
T* Instantiate(const T* original, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    static_assert(std::is_base_of_v<Component, T>);
    if (!original) return nullptr;
    GameObject* copy = Instantiate(original->gameObject(), position, rotation, parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

// Copies the Reflect fields of one component into another of the same type, remapping object ids.
void CopyFields(Component& from, Component& to, const std::vector<std::pair<ObjectId, ObjectId>>* remap);

}  // namespace bw
