#pragma once
#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"

namespace bw {

// An object tree from assets/templates/ (see ObjectTreeBuilder for the form). Loaded once through the
// AssetDatabase; each Instantiate builds a new copy.
class Template : public Asset {
public:
    Template();
    ~Template() override;

    // Builds the copy inactive, sets every field, then activates it, as Instantiate of a live object
    // does. Into the active scene when there is no parent. Null (and an error) for a missing template.
    static GameObject* Instantiate(std::string_view path, Transform* parent = nullptr);
    static GameObject* Instantiate(std::string_view path, Vector3 position, Quaternion rotation,
                                   Transform* parent = nullptr);
    GameObject* Instantiate(Transform* parent = nullptr);
    GameObject* Instantiate(Vector3 position, Quaternion rotation, Transform* parent = nullptr);

    const nlohmann::json& Root() const { return *root_; }
    void Read(const nlohmann::json& file, DataIssues& issues) override;

private:
    GameObject* Build(Transform* parent, const Vector3* position, const Quaternion* rotation);
    // Held apart so the many users of templates need not compile the JSON library.
    std::unique_ptr<nlohmann::json> root_;
};

}  // namespace bw
