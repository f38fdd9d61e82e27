#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"

namespace bw {

// What one frame draws, built on the main thread from the scene and handed to the GPU backend (or dropped
// by the null renderer). Plain data so tests and benchmarks can read it.
struct DrawInstance {
    Matrix4x4 model;
    Color color;
    Color emission;
};

// Instances sharing a mesh, texture and transparency: one instanced draw.
struct DrawBatch {
    std::shared_ptr<const Mesh> mesh;
    std::shared_ptr<const Texture> texture;
    bool transparent = false;
    std::vector<DrawInstance> instances;
};

// Particles, trails and lines: camera-facing triangles in world space. uvShape.z is 1 for a round
// particle (alpha falls off from the centre of uv) and 0 for a solid ribbon.
struct EffectVertex {
    Vector3 position;
    Color color;
    Vector3 uvShape;
};

// Something drawn inside a camera's pass at a distance in front of it (a canvas on the camera's plane):
// after the opaque objects and the transparent ones farther away, before the nearer ones, and hidden
// where an opaque object stands in front of it.
struct CameraLayer {
    float depth = 0;  // along the camera's forward axis
    int id = 0;       // the source's own number for it
    std::size_t transparentBefore = 0;
};

struct CameraPass {
    Matrix4x4 view, projection, viewProjection;
    Vector3 position;
    Camera::ClearFlags clearFlags = Camera::ClearFlags::Color;
    Color clearColor;
    int x = 0, y = 0, width = 1, height = 1;  // pixels
    std::vector<DrawBatch> opaque;
    std::vector<DrawBatch> transparent;  // one instance each, far to near
    std::vector<EffectVertex> effects;
    std::vector<CameraLayer> layers;  // far to near
};

// Gives cameras their layers each frame and draws them (the UI's camera canvases).
class CameraLayerSource {
public:
    virtual ~CameraLayerSource() = default;
    virtual void Collect(const Camera& camera, std::vector<CameraLayer>& out) = 0;
    // Called with the camera's viewport and depth buffer current; must leave the GL state as it found it.
    virtual void Draw(const CameraPass& pass, const CameraLayer& layer) = 0;
};

struct FrameData {
    std::vector<CameraPass> cameras;
    Vector3 lightDirection{0.3f, -1, 0.4f};  // the way light travels
    Color lightColor = Color::Black();
    Color ambientSky, ambientGround;
    bool shadows = false;
    int shadowResolution = 1024;
    float shadowStrength = 0.75f;
    Matrix4x4 lightViewProjection;
    std::vector<DrawBatch> shadowCasters;
    int screenWidth = 1, screenHeight = 1;
};

struct RenderStats {
    int drawCalls = 0;
    long long triangles = 0;
    int batches = 0;
    int instances = 0;
    int particles = 0;
    int cameras = 0;
    bool shadows = false;
};

}  // namespace bw
