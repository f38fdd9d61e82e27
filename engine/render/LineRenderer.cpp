/*
 * Keeps enabled line renderers in a shared set and turns their stored points into the world-space
 * path to draw.
 */
#include "engine/render/LineRenderer.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledSet.h"

namespace bw {

BW_COMPONENT(LineRenderer);

void LineRenderer::Reflect(FieldVisitor& v) {
    Field(v, "positions", positions);
    Field(v, "useWorldSpace", useWorldSpace);
    Field(v, "loop", loop);
    Field(v, "startWidth", startWidth);
    Field(v, "endWidth", endWidth);
    Field(v, "startColor", startColor);
    Field(v, "endColor", endColor);
}

void LineRenderer::OnEnable() {
    EnabledSet<LineRenderer>::Add(this);
}
void LineRenderer::OnDisable() {
    EnabledSet<LineRenderer>::Remove(this);
}

// Only moves an existing point: an index out of range is logged and changes nothing, so the list
// must first be sized through SetPositions or positions.
void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= PositionCount()) {
        Log::Error("LineRenderer::SetPosition: index " + std::to_string(index) + " is outside 0.." +
                   std::to_string(PositionCount() - 1) + " on '" + gameObject()->Name() + "'");
        return;
    }
    positions[index] = p;
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    std::vector<Vector3> out = positions;
    if (!useWorldSpace)
        for (Vector3& p : out) p = transform()->TransformPoint(p);
    // Closing needs three points, since two would only retrace their segment: A, B, C becomes A,
    // B, C, A.
    if (loop && out.size() > 2) out.push_back(out.front());
    return out;
}

}  // namespace bw
