#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UITexture.h"

namespace bw {

struct UIVertex {
    float x, y, z;
    float u, v;
    float r, g, b, a;
    float alphaOnly;  // 1: the texture is a glyph atlas, its one channel is coverage
};

// Triangles of one canvas in draw order, split where the texture or the clip rectangle changes.
struct UIBatch {
    UITexture* texture = nullptr;
    bool clipped = false;
    Rect clip;  // screen pixels
    int first = 0, count = 0;
};

// Graphics write their triangles here in their own local space; the mesh moves them into world space and
// multiplies in the alpha of the canvas groups above.
class UIMesh {
public:
    void Clear();
    // `tint` multiplies every colour (the canvas groups' alpha is in its alpha).
    void Begin(const Matrix4x4& localToWorld, Color tint, bool clipped, Rect clip);
    void SetTexture(UITexture* texture);
    // An axis-aligned quad from min to max with texture coordinates uvMin..uvMax.
    void Quad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, Color color);
    void Triangle(const Vector2 p[3], const Vector2 uv[3], Color color);

    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    const std::vector<UIBatch>& Batches() const { return batches_; }

private:
    void Emit(Vector2 p, Vector2 uv, Color c);
    void EnsureBatch();
    std::vector<UIVertex> vertices_;
    std::vector<UIBatch> batches_;
    Matrix4x4 m_;
    Color tint_;
    bool clipped_ = false;
    Rect clip_;
    UITexture* texture_ = nullptr;
};

}  // namespace bw
