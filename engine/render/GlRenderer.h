#pragma once
#include <cstdint>
#include <deque>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/FrameData.h"
#include "engine/render/Image.h"

namespace bw {

// The OpenGL ES 3.0 backend: draws a FrameData into the current context's default framebuffer. Needs a
// current context for its whole life (the Window makes one).
class GlRenderer {
public:
    GlRenderer() = default;
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders; false with `error` naming the stage that failed.
    bool Init(std::string& error);
    // `layers` (may be null) draws each camera's layers in their places.
    void Draw(const FrameData& frame, bool instancing, CameraLayerSource* layers = nullptr);
    // The default framebuffer's pixels, rows from the top.
    bool ReadPixels(Image& out, int width, int height) const;
    // After the swap: keeps at most two frames queued on the GPU, so input is never felt late.
    void FramePresented();

private:
    struct GpuMesh {
        unsigned vao = 0, vbo = 0, ibo = 0;
        int indexCount = 0;
    };
    const GpuMesh& MeshFor(const Mesh& mesh);
    unsigned TextureFor(const Texture& tex);
    void EnsureShadowTarget(int size);
    void DrawShadowPass(const FrameData& frame, bool instancing);
    void DrawCamera(const FrameData& frame, const CameraPass& pass, bool instancing,
                    CameraLayerSource* layers);
    void DrawTransparent(const CameraPass& pass, std::size_t from, std::size_t to, bool instancing);
    void DrawBatches(std::span<const DrawBatch> batches, bool instancing, bool useTextures);
    void DrawEffects(const CameraPass& pass);
    void RestoreState(const FrameData& frame);

    unsigned litProgram_ = 0, depthProgram_ = 0, effectProgram_ = 0;
    unsigned instanceBuffer_ = 0, effectVao_ = 0, effectBuffer_ = 0;
    unsigned shadowFbo_ = 0, shadowTexture_ = 0;
    int shadowSize_ = 0;
    std::unordered_map<std::uint64_t, GpuMesh> meshes_;
    std::unordered_map<std::uint64_t, unsigned> textures_;
    std::deque<void*> fences_;
    std::vector<float> scratch_;
};

}  // namespace bw
