#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/render/FrameData.h"
#include "engine/render/Image.h"

namespace bw {

class GlRenderer;

// Builds each frame's draw lists from the enabled cameras, renderers, particles, trails and lines, and
// hands them to the GL backend; without one (headless) the same lists are built and counted, so every
// update runs and the statistics match. Drawing happens in a Render hook at order 0; Present (screenshots,
// then the buffer swap) in a Render hook at order 1000. Between them other layers (the UI at 500) may draw
// with their own GL calls: after the scene pass the state is framebuffer 0, viewport = the whole drawable
// (Screen::Width() x Screen::Height()), no depth test, no culling, no blending, depth writes on, no scissor,
// program 0, vertex array 0, array buffer 0, texture unit 0 active with no texture bound.
class RenderSystem {
public:
    // `gl` may be null (headless); it must outlive this system.
    explicit RenderSystem(GlRenderer* gl = nullptr);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Installs the two Render hooks; `present` swaps the window's buffers (null headless).
    void Attach(std::function<void()> present = {});
    void Detach();

    void RenderScene();
    void Present();

    // One draw call per batch (true) or per object (false: the comparison in benchmarks).
    void SetInstancing(bool on) { instancing_ = on; }
    bool Instancing() const { return instancing_; }
    bool IsHeadless() const { return gl_ == nullptr; }

    const FrameData& LastFrame() const { return frame_; }
    const RenderStats& Stats() const { return stats_; }

    // Written as PNG at the next Present (after every layer drew). Headless logs an error once instead.
    void RequestScreenshot(std::string path);
    // The pixels drawn so far this frame; false headless.
    bool Capture(Image& out) const;

    // The system attached last, or null.
    static RenderSystem* Current();
    // Where cameras get their layers (one source; null for none). It must outlive its use.
    static void SetLayerSource(CameraLayerSource* source);

private:
    void Build();
    void BuildCamera(Camera& cam, CameraPass& pass);
    void BuildShadows(const Camera* main);
    void Count();

    GlRenderer* gl_;
    bool instancing_ = true;
    FrameData frame_;
    RenderStats stats_;
    std::vector<std::string> screenshots_;
    std::function<void()> present_;
    Subscription sceneHook_, presentHook_;
};

}  // namespace bw
