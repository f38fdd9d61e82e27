#pragma once
#include <vector>

#include "engine/ui/UIMesh.h"

namespace bw {

struct CameraPass;
struct UICanvasPass;

// Draws canvases with GL ES 3: one shader, one streamed vertex buffer, a draw call per batch. Leaves
// the GL state as it found it (blend, depth test, mask and function, scissor, culling, program, vertex
// array, array buffer, texture unit 0's texture, viewport, unpack alignment). The framebuffer is the
// caller's.
class UIRenderer {
public:
    // Every pass but the camera canvases', which their cameras draw.
    void Draw(const std::vector<UICanvasPass>& passes);
    // One camera canvas inside its camera's pass: with its view-projection, in its viewport, depth-tested
    // against what the camera drew.
    void DrawInCamera(const UICanvasPass& pass, const CameraPass& camera);
    // Builds the triangles of one canvas (also used without GL: tests and benchmarks).
    static void BuildMesh(const UICanvasPass& pass, UIMesh& mesh);
    static void AppendMesh(const UICanvasPass& pass, UIMesh& mesh);

private:
    bool EnsureGl();
    void Begin();
    void Flush(const Matrix4x4& mvp, bool depthTest);
    void* context_ = nullptr;
    unsigned program_ = 0, vao_ = 0, vbo_ = 0;
    int mvpLocation_ = -1, texLocation_ = -1;
    UIMesh mesh_;
};

}  // namespace bw
