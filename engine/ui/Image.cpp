/*
 * Builds the triangles for a sprite or a plain coloured box. PopulateMesh sets the texture, takes
 * the rectangle from DrawRect and passes it to the builder for the image type. The builders work
 * in fractions of the sprite and let Uv map them to its texture coordinates. Sliced and a full
 * radial fill fall back on Simple when there is nothing special to cut.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIMesh.h"

namespace bw {

BW_COMPONENT(Image);

// A sprite set directly wins over the name. The name is resolved on first use and the result kept;
// a failed lookup is tried again on the next call.
const std::shared_ptr<Sprite>& Image::GetSprite() const {
    if (!sprite_ && !spriteName_.empty()) {
        sprite_ = Sprite::Find(spriteName_);
        if (!sprite_)
            Log::ErrorOnce("Image.sprite:" + spriteName_, "Image: no sprite named '" + spriteName_ + "'");
    }
    return sprite_;
}

void Image::SetFillAmount(float v) {
    fillAmount_ = Mathf::Clamp01(v);
}

Vector2 Image::Uv(float fx, float fy) const {
    const auto& s = GetSprite();
    return s ? s->Uv(fx, fy) : Vector2{fx, fy};
}

// Shrinks one side and centres the result. A square sprite in a 200 by 100 box becomes 100 wide,
// starting 50 from the left.
Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    Rect r = rt ? rt->LocalRect() : Rect{};
    const auto& s = GetSprite();
    if (!preserveAspect_ || !s || s->Height() <= 0 || r.height <= 0) return r;
    float aspect = s->Width() / s->Height();
    if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        return {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    }
    float h = r.width / aspect;
    return {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
}

void Image::PopulateMesh(UIMesh& mesh) const {
    const auto& s = GetSprite();
    mesh.SetTexture(s ? s->texture.get() : nullptr);
    Rect r = DrawRect();
    switch (type_) {
        case ImageType::Simple:
            Simple(mesh, r);
            break;
        case ImageType::Sliced:
            Sliced(mesh, r);
            break;
        case ImageType::Filled:
            Filled(mesh, r);
            break;
    }
}

void Image::Simple(UIMesh& mesh, Rect r) const {
    mesh.Quad(r.Min(), r.Max(), Uv(0, 0), Uv(1, 1), color_);
}

// Cuts box and sprite into a 3 by 3 grid. The border holds left, bottom, right and top in x, y, z
// and w.
void Image::Sliced(UIMesh& mesh, Rect r) const {
    const auto& s = GetSprite();
    if (!s || s->Width() <= 0 || s->Height() <= 0) return Simple(mesh, r);
    Vector4 b = s->border;
    // Borders shrink together when the box is smaller than they are.
    float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.0f;
    // Left and right borders of 30 in a box 40 wide are scaled by 40 / 60 to 20 each, leaving no
    // middle. The texture cuts below are not scaled, so corners are squeezed rather than cropped.
    float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.0f;
    float xs[4] = {r.x, r.x + b.x * sx, r.x + r.width - b.z * sx, r.x + r.width};
    float ys[4] = {r.y, r.y + b.y * sy, r.y + r.height - b.w * sy, r.y + r.height};
    float us[4] = {0, b.x / s->Width(), 1 - b.z / s->Width(), 1};
    float vs[4] = {0, b.y / s->Height(), 1 - b.w / s->Height(), 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Strips without width or height, as from a zero border, add no quad.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            mesh.Quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, Uv(us[i], vs[j]), Uv(us[i + 1], vs[j + 1]),
                      color_);
        }
}

// Cuts position and texture by the same fractions, so the sprite is uncovered rather than
// squeezed. At 0.25 from the right, both run from 0.75 to 1. Origins that do not belong to a
// straight method count as left or bottom.
void Image::Filled(UIMesh& mesh, Rect r) const {
    float f = fillAmount_;
    if (f <= 0) return;
    if (fillMethod_ == FillMethod::Horizontal) {
        bool fromRight = fillOrigin_ == FillOrigin::Right;
        float x0 = fromRight ? 1 - f : 0, x1 = fromRight ? 1 : f;
        mesh.Quad({r.x + r.width * x0, r.y}, {r.x + r.width * x1, r.y + r.height}, Uv(x0, 0), Uv(x1, 1),
                  color_);
        return;
    }
    if (fillMethod_ == FillMethod::Vertical) {
        bool fromTop = fillOrigin_ == FillOrigin::Top;
        float y0 = fromTop ? 1 - f : 0, y1 = fromTop ? 1 : f;
        mesh.Quad({r.x, r.y + r.height * y0}, {r.x + r.width, r.y + r.height * y1}, Uv(0, y0), Uv(1, y1),
                  color_);
        return;
    }
    if (f >= 1) return Simple(mesh, r);
    // Radial: a fan from the centre whose rim runs along the box's edges; corners are rim points too so
    // the edges stay straight.
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // A flat box has no fan, and uvOf would divide by zero.
    if (hw <= 0 || hh <= 0) return;
    Vector2 c = r.Center();
    float start = 0;
    switch (fillOrigin_) {
        case FillOrigin::Right:
            start = 0;
            break;
        case FillOrigin::Top:
            start = 90;
            break;
        case FillOrigin::Left:
            start = 180;
            break;
        case FillOrigin::Bottom:
            start = 270;
            break;
    }
    float dir = clockwise_ ? -1.0f : 1.0f;
    float sweep = f * 360.0f;
    // Angles are measured from the start in the sweep's direction, so they grow from 0 to the
    // sweep either way round.
    std::vector<float> angles{0.0f, sweep};
    float corner = std::atan2(hh, hw) * Mathf::Rad2Deg;
    for (float ca : {corner, 180 - corner, 180 + corner, 360 - corner}) {
        // Adding 720 keeps the value positive, as fmod keeps the sign. For a square filled to 0.25
        // clockwise from the top, the 45 degree corner becomes 45 and lies inside the sweep of 90;
        // the one at 135 becomes 315 and is left out. That gives two triangles, 0 to 45 and 45 to
        // 90.
        float rel = std::fmod((ca - start) * dir + 720.0f, 360.0f);
        if (rel > 0 && rel < sweep) angles.push_back(rel);
    }
    std::sort(angles.begin(), angles.end());
    // Follows the ray to whichever side it meets first. A ray parallel to a pair of sides gets a
    // huge distance to them, so the other pair decides.
    auto rim = [&](float rel) {
        float a = (start + dir * rel) * Mathf::Deg2Rad;
        float dx = std::cos(a), dy = std::sin(a);
        float t = std::fmin(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                            std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
        return Vector2{c.x + dx * t, c.y + dy * t};
    };
    auto uvOf = [&](Vector2 p) { return Uv((p.x - r.x) / r.width, (p.y - r.y) / r.height); };
    for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
        Vector2 p[3] = {c, rim(angles[i]), rim(angles[i + 1])};
        Vector2 uv[3] = {uvOf(p[0]), uvOf(p[1]), uvOf(p[2])};
        mesh.Triangle(p, uv, color_);
    }
}

void Image::Reflect(FieldVisitor& v) {
    Graphic::Reflect(v);
    Field(v, "sprite", spriteName_);
    Field(v, "type", type_);
    Field(v, "fillMethod", fillMethod_);
    Field(v, "fillOrigin", fillOrigin_);
    Field(v, "fillClockwise", clockwise_);
    Field(v, "fillAmount", fillAmount_);
    Field(v, "preserveAspect", preserveAspect_);
}

}  // namespace bw
