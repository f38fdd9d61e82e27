/*
 * Looks up the mesh for the current name and keeps the answer, null included, until the name
 * changes.
 */
#include "engine/render/MeshFilter.h"

namespace bw {

BW_COMPONENT(MeshFilter);

std::shared_ptr<const Mesh> MeshFilter::SharedMesh() const {
    if (!hasResolved_ || resolvedName_ != mesh) {
        resolved_ = Mesh::Find(mesh);
        resolvedName_ = mesh;
        hasResolved_ = true;
    }
    return resolved_;
}

}  // namespace bw
