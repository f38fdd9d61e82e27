#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace bw {

// Which mesh an object draws: a built-in shape by name or an .obj path under the assets folder.
class MeshFilter : public Component {
public:
    std::string mesh = "Cube";

    void Reflect(FieldVisitor& v) override { ReferenceField(v, "mesh", mesh, ReferenceKind::Mesh); }
    void SetMesh(std::string nameOrPath) { mesh = std::move(nameOrPath); }
    // Null when the name does not resolve (logged once).
    std::shared_ptr<const Mesh> SharedMesh() const;

private:
    mutable std::string resolvedName_;
    mutable std::shared_ptr<const Mesh> resolved_;
    mutable bool hasResolved_ = false;
};

}  // namespace bw
