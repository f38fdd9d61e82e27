/*
 * Collects triangles in world space and groups neighbours that can share a draw call. Begin sets
 * the matrix, tint and clip for what follows, then Quad or Triangle opens a batch if needed before
 * emitting vertices into the last one.
 */
#include "engine/ui/UIMesh.h"

namespace bw {

void UIMesh::Clear() {
    vertices_.clear();
    batches_.clear();
    texture_ = nullptr;
}

// The current texture carries over from the previous graphic.
void UIMesh::Begin(const Matrix4x4& localToWorld, Color tint, bool clipped, Rect clip) {
    m_ = localToWorld;
    tint_ = tint;
    clipped_ = clipped;
    clip_ = clip;
}

void UIMesh::SetTexture(UITexture* texture) {
    texture_ = texture ? texture : UITexture::White();
}

void UIMesh::EnsureBatch() {
    UITexture* t = texture_ ? texture_ : UITexture::White();
    if (!batches_.empty()) {
        UIBatch& b = batches_.back();
        // The rectangle matters only when clipping is on, so unused ones do not split a batch.
        if (b.texture == t && b.clipped == clipped_ && (!clipped_ || b.clip == clip_)) return;
    }
    UIBatch b;
    b.texture = t;
    b.clipped = clipped_;
    b.clip = clip_;
    b.first = static_cast<int>(vertices_.size());
    batches_.push_back(b);
}

void UIMesh::Emit(Vector2 p, Vector2 uv, Color c) {
    Vector3 w = m_.MultiplyPoint3x4({p.x, p.y, 0});
    UITexture* t = batches_.back().texture;
    // Tells the shader to read the texture as coverage.
    float ao = t->GetFormat() == UITexture::Format::Alpha8 ? 1.0f : 0.0f;
    vertices_.push_back(
        {w.x, w.y, w.z, uv.x, uv.y, c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a * tint_.a, ao});
    ++batches_.back().count;
}

// Two triangles sharing the min-max diagonal, written as six vertices because there are no
// indices.
void UIMesh::Quad(Vector2 mn, Vector2 mx, Vector2 uv0, Vector2 uv1, Color c) {
    EnsureBatch();
    Emit({mn.x, mn.y}, {uv0.x, uv0.y}, c);
    Emit({mn.x, mx.y}, {uv0.x, uv1.y}, c);
    Emit({mx.x, mx.y}, {uv1.x, uv1.y}, c);
    Emit({mn.x, mn.y}, {uv0.x, uv0.y}, c);
    Emit({mx.x, mx.y}, {uv1.x, uv1.y}, c);
    Emit({mx.x, mn.y}, {uv1.x, uv0.y}, c);
}

void UIMesh::Triangle(const Vector2 p[3], const Vector2 uv[3], Color c) {
    EnsureBatch();
    for (int i = 0; i < 3; ++i) Emit(p[i], uv[i], c);
}

}  // namespace bw
