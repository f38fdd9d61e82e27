/*
 * Feeds the object's box to the bake, placed by the full local-to-world matrix, and reflects the
 * three fields that define it.
 */
#include "engine/nav/NavMeshBox.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace bw {
BW_COMPONENT(NavMeshBox);

void NavMeshBox::CollectNavGeometry(NavMeshBuildInput& input) const {
    input.AddBox(center, size, transform()->LocalToWorldMatrix(), area);
}

void NavMeshBox::Reflect(FieldVisitor& v) {
    Field(v, "center", center);
    Field(v, "size", size);
    Field(v, "area", area);
}

}  // namespace bw
