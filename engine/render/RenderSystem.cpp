/*
 * Turns the enabled scene components into one frame description and hands it to the GL renderer.
 * In the Render phase, RenderScene builds the frame, counts its statistics and draws it; Present
 * then serves screenshot requests and shows the result. Build fills in the light, then one pass
 * per camera, then the shadow casters, which depend on the light direction set before. With no GL
 * renderer the frame and its statistics are still produced, but no pixels.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/EnabledSet.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"

namespace bw {
namespace {

RenderSystem* gCurrent = nullptr;
CameraLayerSource* gLayerSource = nullptr;
const Color kPlaceholder{1, 0, 1, 1};

// The largest axis length, used to grow a mesh's bounding sphere. A scale of (1, 2, 3) gives 3, so
// the sphere still encloses the mesh under uneven scaling; mirrored axes count by their length.
float MaxAbsScale(const Matrix4x4& m) {
    float sx = Vector3(m.m[0][0], m.m[0][1], m.m[0][2]).Magnitude();
    float sy = Vector3(m.m[1][0], m.m[1][1], m.m[1][2]).Magnitude();
    float sz = Vector3(m.m[2][0], m.m[2][1], m.m[2][2]).Magnitude();
    return std::max({sx, sy, sz});
}

// A sphere in view space against the frustum's side, near and far planes.
struct Frustum {
    float nearZ, farZ;
    Vector3 planes[4];
    // The four side planes pass through the eye, with unit normals pointing out of the view and +z
    // ahead. At 90 degrees and aspect 1, planes[0] is about (0.707, 0, -0.707).
    Frustum(float fovDeg, float aspect, float n, float f) : nearZ(n), farZ(f) {
        float ay = std::atan(std::tan(fovDeg * 0.5f * Mathf::Deg2Rad));
        float ax = std::atan(std::tan(fovDeg * 0.5f * Mathf::Deg2Rad) * aspect);
        planes[0] = {std::cos(ax), 0, -std::sin(ax)};
        planes[1] = {-std::cos(ax), 0, -std::sin(ax)};
        planes[2] = {0, std::cos(ay), -std::sin(ay)};
        planes[3] = {0, -std::cos(ay), -std::sin(ay)};
    }
    // Since the planes pass through the origin, the dot product is the signed distance outside.
    // For that 90 degree view, centre (2, 0, 1) lies 0.707 outside and is rejected if its radius
    // is smaller. A sphere near a corner may be kept although it is out of view, which costs a
    // draw but loses nothing.
    bool Visible(Vector3 c, float r) const {
        if (c.z + r < nearZ || c.z - r > farZ) return false;
        for (const Vector3& p : planes)
            if (Vector3::Dot(p, c) > r) return false;
        return true;
    }
};

// A true result from CullsLayer lets the component through: callers skip it on false.
bool Drawable(const Component* c, const Camera& cam) {
    return cam.CullsLayer(c->gameObject()->Layer());
}

// Corners go round the quad in order and become triangles a-b-c and a-c-d. The third texture
// coordinate is 1 for round particles and 0 for ribbons.
void AddQuad(std::vector<EffectVertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ca, Color cb,
             Color cc, Color cd, bool round) {
    float s = round ? 1.0f : 0.0f;
    EffectVertex va{a, ca, {0, 0, s}}, vb{b, cb, {1, 0, s}}, vc{c, cc, {1, 1, s}}, vd{d, cd, {0, 1, s}};
    out.insert(out.end(), {va, vb, vc, va, vc, vd});
}

// A ribbon through points, each with a width and colour, turned to face the camera.
void AddRibbon(std::vector<EffectVertex>& out, const std::vector<Vector3>& pts,
               const std::vector<float>& widths, const std::vector<Color>& colors, Vector3 eye) {
    if (pts.size() < 2) return;
    std::vector<Vector3> side(pts.size());
    for (std::size_t i = 0; i < pts.size(); ++i) {
        // The direction at a point runs from its previous to its next neighbour, clamped at the
        // ends. With three points the middle one uses pts[2] - pts[0] and the first pts[1] -
        // pts[0].
        Vector3 tangent = pts[std::min(i + 1, pts.size() - 1)] - pts[i > 0 ? i - 1 : 0];
        // Perpendicular to both the ribbon and the line to the eye, so the flat side faces the
        // camera. Neighbouring quads share these offsets and therefore join without gaps.
        Vector3 s = Vector3::Cross(tangent, eye - pts[i]).Normalized();
        side[i] = s * (widths[i] * 0.5f);
    }
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        AddQuad(out, pts[i] - side[i], pts[i] + side[i], pts[i + 1] + side[i + 1], pts[i + 1] - side[i + 1],
                colors[i], colors[i], colors[i + 1], colors[i + 1], false);
}

}  // namespace

RenderSystem::RenderSystem(GlRenderer* gl) : gl_(gl) {}

// The frame hooks capture `this`, so they must be gone before the object is.
RenderSystem::~RenderSystem() {
    Detach();
}

RenderSystem* RenderSystem::Current() {
    return gCurrent;
}

void RenderSystem::SetLayerSource(CameraLayerSource* source) {
    gLayerSource = source;
}

void RenderSystem::Attach(std::function<void()> present) {
    present_ = std::move(present);
    sceneHook_ = Engine::AddHook(FramePhase::Render, 0, [this] { RenderScene(); });
    presentHook_ = Engine::AddHook(FramePhase::Render, 1000, [this] { Present(); });
    gCurrent = this;
}

void RenderSystem::Detach() {
    sceneHook_.Reset();
    presentHook_.Reset();
    // Another system may have attached since; it stays current.
    if (gCurrent == this) gCurrent = nullptr;
}

// Count reads what Build has just filled in, and runs without a GL renderer too, so statistics are
// available in headless runs.
void RenderSystem::RenderScene() {
    Build();
    Count();
    if (gl_) gl_->Draw(frame_, instancing_, gLayerSource);
}

// Pixels are read before present_ runs, because the back buffer's contents may be undefined once
// it has been shown. Requests that fail are dropped too, not retried next frame.
void RenderSystem::Present() {
    for (const std::string& path : screenshots_) {
        Image img;
        std::string error;
        if (!Capture(img)) {
            Log::ErrorOnce("screenshot:headless",
                           "Screenshot '" + path + "' skipped: the null renderer draws no pixels");
            continue;
        }
        if (!img.WritePng(path, error)) Log::Error("Screenshot: " + error);
    }
    screenshots_.clear();
    if (present_) present_();
    if (gl_) gl_->FramePresented();
}

void RenderSystem::RequestScreenshot(std::string path) {
    screenshots_.push_back(std::move(path));
}

bool RenderSystem::Capture(Image& out) const {
    return gl_ && gl_->ReadPixels(out, Screen::Width(), Screen::Height());
}

void RenderSystem::Build() {
    frame_.cameras.clear();
    frame_.shadowCasters.clear();
    frame_.screenWidth = Screen::Width();
    frame_.screenHeight = Screen::Height();
    frame_.ambientSky = RenderSettings::AmbientSky();
    frame_.ambientGround = RenderSettings::AmbientGround();
    Light* light = Light::Main();
    if (light) {
        frame_.lightDirection = light->transform()->Forward();
        frame_.lightColor = light->color * light->intensity;
        frame_.shadowStrength = light->shadowStrength;
    } else {
        // Direction and shadow strength keep their previous values here; black light and disabled
        // shadows make them irrelevant.
        frame_.lightColor = Color::Black();
    }
    std::vector<Camera*> cams = Camera::AllCameras();
    for (Camera* cam : cams) {
        frame_.cameras.emplace_back();
        BuildCamera(*cam, frame_.cameras.back());
    }
    // One shadow map serves all cameras. It is placed for the main camera, or for the first one
    // when there is no main camera.
    frame_.shadows = light && light->shadows && QualitySettings::ShadowsEnabled() && !cams.empty();
    if (frame_.shadows) BuildShadows(Camera::Main() ? Camera::Main() : cams.front());
}

void RenderSystem::BuildCamera(Camera& cam, CameraPass& pass) {
    pass.view = cam.WorldToCameraMatrix();
    pass.projection = cam.ProjectionMatrix();
    pass.viewProjection = pass.projection * pass.view;
    pass.position = cam.transform()->Position();
    pass.clearFlags = cam.clearFlags;
    pass.clearColor = cam.backgroundColor;
    // The rect is in fractions of the screen: x 0.5 on a 1280 pixel wide screen starts at pixel
    // 640.
    pass.x = static_cast<int>(std::lround(cam.rect.x * Screen::Width()));
    pass.y = static_cast<int>(std::lround(cam.rect.y * Screen::Height()));
    pass.width = cam.PixelWidth();
    pass.height = cam.PixelHeight();

    Frustum frustum(cam.fieldOfView, cam.Aspect(), cam.nearClipPlane, cam.farClipPlane);
    // Maps mesh and texture serials to a position in pass.opaque. An index stays valid when that
    // vector grows, where a pointer would not.
    std::map<std::tuple<std::uint64_t, std::uint64_t>, std::size_t> batchOf;
    std::vector<std::pair<float, DrawBatch>> transparent;
    for (MeshRenderer* r : EnabledSet<MeshRenderer>::All()) {
        if (!Drawable(r, cam)) continue;
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        std::shared_ptr<const Mesh> mesh = filter ? filter->SharedMesh() : nullptr;
        const Material& material = r->DrawnMaterial();
        Color color = material.color;
        std::shared_ptr<const Texture> tex = material.ResolveTexture();
        if (!filter)
            Log::ErrorOnce(
                "meshfilter:" + r->gameObject()->Name(),
                "MeshRenderer on '" + r->gameObject()->Name() + "' has no MeshFilter; drawing a placeholder");
        // Covers both a missing filter and a name that does not resolve, so mesh and texture are
        // set from here on.
        if (!mesh) {
            mesh = Mesh::Builtin(PrimitiveType::Cube);
            color = kPlaceholder;
            tex = Texture::White();
        }
        Matrix4x4 model = r->transform()->LocalToWorldMatrix();
        Bounds b = mesh->LocalBounds();
        Vector3 center = pass.view.MultiplyPoint3x4(model.MultiplyPoint3x4(b.center));
        // Tests the sphere around the bounds, in view space. A unit cube has extents of 0.5 and so
        // a radius of about 0.87 before scaling.
        if (!frustum.Visible(center, b.extents.Magnitude() * MaxAbsScale(model))) continue;
        DrawInstance inst{model, color, material.emission};
        if (material.transparent) {
            // Each transparent object gets a batch of its own, because blending needs them ordered
            // by depth even when they share a mesh and texture.
            transparent.push_back({center.z, DrawBatch{mesh, tex, true, {inst}}});
            continue;
        }
        auto key = std::make_tuple(mesh->Serial(), tex->Serial());
        auto [it, added] = batchOf.try_emplace(key, pass.opaque.size());
        if (added) pass.opaque.push_back(DrawBatch{mesh, tex, false, {}});
        pass.opaque[it->second].instances.push_back(inst);
    }
    // Farthest first, so nearer surfaces blend over those behind. The stable sort keeps objects at
    // equal depth in the same order.
    std::stable_sort(transparent.begin(), transparent.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    // Moves out the batches but leaves the depths in `transparent`; the layer loop below still
    // reads them.
    for (auto& t : transparent) pass.transparent.push_back(std::move(t.second));
    if (gLayerSource) {
        gLayerSource->Collect(cam, pass.layers);
        std::stable_sort(pass.layers.begin(), pass.layers.end(),
                         [](const CameraLayer& a, const CameraLayer& b) { return a.depth > b.depth; });
        // Each layer goes after the transparent objects behind it.
        std::size_t farther = 0;
        // Layers also run from far to near, so `farther` can carry on from the previous layer.
        // With objects at depths 9, 6 and 2, a layer at 7 gets 1 and a layer at 4 gets 2.
        for (CameraLayer& layer : pass.layers) {
            while (farther < transparent.size() && transparent[farther].first > layer.depth) ++farther;
            layer.transparentBefore = farther;
        }
    }

    Quaternion rot = cam.transform()->Rotation();
    // Building quads from the camera's own right and up axes keeps particles parallel to the
    // screen.
    Vector3 right = rot * Vector3::Right(), up = rot * Vector3::Up();
    for (ParticleSystem* ps : EnabledSet<ParticleSystem>::All()) {
        if (!Drawable(ps, cam)) continue;
        for (const ParticleSystem::Particle& p : ps->Particles()) {
            // Stays below 1, since Step removes particles once their age reaches their lifetime.
            float t = p.age / p.lifetime;
            Color c = p.color;
            if (ps->colorOverLifetimeEnabled) c = c * ps->colorOverLifetime.Evaluate(t);
            // Half the edge length: size 0.5 with an end multiplier of 3 at mid-life is 0.5 x 2 x
            // 0.5 = 0.5.
            float half = p.size * Mathf::LerpUnclamped(1.0f, ps->sizeOverLifetimeEnd, t) * 0.5f;
            Vector3 w = ps->WorldPosition(p), rx = right * half, uy = up * half;
            AddQuad(pass.effects, w - rx - uy, w + rx - uy, w + rx + uy, w - rx + uy, c, c, c, c, true);
        }
    }
    for (TrailRenderer* tr : EnabledSet<TrailRenderer>::All()) {
        if (!Drawable(tr, cam) || tr->Points().empty()) continue;
        std::vector<Vector3> pts;
        std::vector<float> widths;
        std::vector<Color> colors;
        auto add = [&](Vector3 p, float age) {
            // A trail time of zero or less uses the end width and colour, which avoids dividing by
            // zero.
            float f = tr->time > 0 ? Mathf::Clamp01(age / tr->time) : 1.0f;
            pts.push_back(p);
            widths.push_back(Mathf::LerpUnclamped(tr->startWidth, tr->endWidth, f));
            colors.push_back(Color::LerpUnclamped(tr->startColor, tr->endColor, f));
        };
        // The object's current position leads the ribbon, so the trail stays attached between
        // recorded points. The stored points follow from last to first.
        if (tr->emitting) add(tr->transform()->Position(), 0.0f);
        const auto& points = tr->Points();
        // Skips a point equal to the one before it, as a repeated position adds no length and
        // could leave a zero tangent.
        for (auto it = points.rbegin(); it != points.rend(); ++it)
            if (pts.empty() || !(pts.back() == it->position)) add(it->position, it->age);
        AddRibbon(pass.effects, pts, widths, colors, pass.position);
    }
    for (LineRenderer* lr : EnabledSet<LineRenderer>::All()) {
        if (!Drawable(lr, cam)) continue;
        std::vector<Vector3> pts = lr->WorldPositions();
        std::vector<float> widths;
        std::vector<Color> colors;
        for (std::size_t i = 0; i < pts.size(); ++i) {
            // From 0 at the first point to 1 at the last; a lone point avoids 0 / 0 and AddRibbon
            // draws nothing for it.
            float f = pts.size() > 1 ? static_cast<float>(i) / static_cast<float>(pts.size() - 1) : 0.0f;
            widths.push_back(Mathf::LerpUnclamped(lr->startWidth, lr->endWidth, f));
            colors.push_back(Color::LerpUnclamped(lr->startColor, lr->endColor, f));
        }
        AddRibbon(pass.effects, pts, widths, colors, pass.position);
    }
}

void RenderSystem::BuildShadows(const Camera* main) {
    // The shadow map covers a sphere in front of the camera; its centre snaps to whole texels so shadow
    // edges do not crawl as the camera moves.
    float distance = QualitySettings::ShadowDistance();
    // A shadow distance of 30 gives radius 15 with the centre 15 m ahead, so the sphere spans from
    // the camera to 30 m in front of it.
    float radius = distance * 0.5f;
    frame_.shadowResolution = QualitySettings::ShadowResolution();
    const Transform* ct = main->transform();
    Vector3 center = ct->Position() + ct->Forward() * radius;
    Quaternion lightRot = Quaternion::LookRotation(frame_.lightDirection);
    Matrix4x4 lightRotInv = Matrix4x4::Rotate(Quaternion::Inverse(lightRot));
    // Snapping is done in the light's axes, where x and y run along the map. At radius 15 and
    // resolution 1024 a texel is about 0.029 m. Depth along the light needs no snapping, as it
    // does not shift texels.
    Vector3 ls = lightRotInv.MultiplyPoint3x4(center);
    float texel = 2.0f * radius / static_cast<float>(frame_.shadowResolution);
    ls.x = std::floor(ls.x / texel) * texel;
    ls.y = std::floor(ls.y / texel) * texel;
    center = lightRot * ls;
    // Moving back three radii leaves room for casters between the light and the covered sphere. At
    // radius 15 the eye is 45 m from the centre and the depth range ends at 90 m.
    Vector3 eye = center - frame_.lightDirection.Normalized() * (radius * 3.0f);
    Matrix4x4 view = Matrix4x4::TRS(eye, lightRot, Vector3::One()).Inverse();
    frame_.lightViewProjection =
        Matrix4x4::Orthographic(-radius, radius, -radius, radius, 0.1f, radius * 6.0f) * view;

    std::map<std::uint64_t, std::size_t> batchOf;
    for (MeshRenderer* r : EnabledSet<MeshRenderer>::All()) {
        if (!r->castShadows || r->DrawnMaterial().transparent) continue;
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        std::shared_ptr<const Mesh> mesh = filter ? filter->SharedMesh() : nullptr;
        if (!mesh) mesh = Mesh::Builtin(PrimitiveType::Cube);
        // Casters outside the shadow map's box cannot darken anything the map covers.
        Matrix4x4 model = r->transform()->LocalToWorldMatrix();
        Bounds b = mesh->LocalBounds();
        Vector3 c = view.MultiplyPoint3x4(model.MultiplyPoint3x4(b.center));
        float br = b.extents.Magnitude() * MaxAbsScale(model);
        if (std::fabs(c.x) > radius + br || std::fabs(c.y) > radius + br || c.z + br < 0.1f) continue;
        // Casters are grouped by mesh alone and given the white texture, so objects that differ in
        // texture share a batch.
        auto [it, added] = batchOf.try_emplace(mesh->Serial(), frame_.shadowCasters.size());
        if (added) frame_.shadowCasters.push_back(DrawBatch{mesh, Texture::White(), false, {}});
        frame_.shadowCasters[it->second].instances.push_back({model, {}, {}});
    }
}

// Five instances in a batch count as one draw call with instancing and five without; the triangle
// total is the same. Objects seen by several cameras count once for each, and shadow casters are
// added on top.
void RenderSystem::Count() {
    RenderStats s;
    auto batch = [&](const DrawBatch& b) {
        int n = static_cast<int>(b.instances.size());
        s.drawCalls += instancing_ ? 1 : n;
        s.triangles += static_cast<long long>(b.mesh->TriangleCount()) * n;
        s.instances += n;
        ++s.batches;
    };
    for (const CameraPass& p : frame_.cameras) {
        for (const DrawBatch& b : p.opaque) batch(b);
        for (const DrawBatch& b : p.transparent) batch(b);
        // A camera's particles, trails and lines share one vertex list, counted as a single draw
        // with three vertices per triangle.
        if (!p.effects.empty()) {
            ++s.drawCalls;
            s.triangles += static_cast<long long>(p.effects.size() / 3);
        }
    }
    if (frame_.shadows)
        for (const DrawBatch& b : frame_.shadowCasters) batch(b);
    // Counts live particles over all enabled systems, whether or not a camera sees them.
    for (ParticleSystem* ps : EnabledSet<ParticleSystem>::All()) s.particles += ps->ParticleCount();
    s.cameras = static_cast<int>(frame_.cameras.size());
    s.shadows = frame_.shadows;
    stats_ = s;
}

}  // namespace bw
