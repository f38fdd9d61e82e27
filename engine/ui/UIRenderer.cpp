/*
 * Draws UI canvases with OpenGL ES 3. Draw handles screen and world-space canvases, and
 * DrawInCamera one canvas inside a camera's viewport. Both make sure the GL objects exist, save
 * the GL state, fill the shared mesh_, flush it and put the state back. mesh_ is reused, so its
 * contents count only between filling and flushing.
 */
#include "engine/ui/UIRenderer.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/FrameData.h"
#include "engine/render/GlProgram.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITexture.h"

namespace bw {
namespace {

// Positions arrive in world space, so u_mvp holds no model matrix. The four locations must match
// the attribute setup in EnsureGl.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 a_pos;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in float a_alphaOnly;
uniform mat4 u_mvp;
out vec2 v_uv;
out vec4 v_color;
out float v_alphaOnly;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    v_alphaOnly = a_alphaOnly;
    gl_Position = u_mvp * vec4(a_pos, 1.0);
}
)";

// For a glyph atlas the red channel becomes the alpha of a white texel, so the vertex colour alone
// decides the text's colour.
const char* kFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_tex;
in vec2 v_uv;
in vec4 v_color;
in float v_alphaOnly;
out vec4 o_color;
void main() {
    vec4 t = texture(u_tex, v_uv);
    vec4 c = v_alphaOnly > 0.5 ? vec4(1.0, 1.0, 1.0, t.r) : t;
    o_color = c * v_color;
}
)";

// Holds the GL state that drawing the UI disturbs, so that the surrounding renderer finds it
// unchanged. A new kind of state changed in Begin or Flush has to be added to both Save and
// Restore.
struct SavedState {
    GLint program, vao, buffer, texture, activeTexture, viewport[4], scissorBox[4], blendSrcRgb, blendDstRgb,
        blendSrcA, blendDstA, depthFunc, unpackAlignment;
    GLboolean blend, depth, scissor, cull, depthMask;
    void Save() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &buffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        // The texture query answers for the active unit, and Flush binds on unit 0. The caller's
        // unit has been read just before, so this switch does not lose it.
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcA);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstA);
        glGetIntegerv(GL_DEPTH_FUNC, &depthFunc);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
        blend = glIsEnabled(GL_BLEND);
        depth = glIsEnabled(GL_DEPTH_TEST);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    }
    static void Set(GLenum cap, GLboolean on) { on ? glEnable(cap) : glDisable(cap); }
    void Restore() const {
        glUseProgram(static_cast<GLuint>(program));
        glBindVertexArray(static_cast<GLuint>(vao));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(buffer));
        // Unit 0 is still active here, so the texture goes back where it was read from; only then
        // may the caller's unit be selected again.
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcA), static_cast<GLenum>(blendDstA));
        Set(GL_BLEND, blend);
        Set(GL_DEPTH_TEST, depth);
        Set(GL_SCISSOR_TEST, scissor);
        Set(GL_CULL_FACE, cull);
        glDepthMask(depthMask);
        glDepthFunc(static_cast<GLenum>(depthFunc));
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
    }
};

}  // namespace

// Returns false when no context is current or the shaders fail to build. After a failed build
// program_ stays zero, so the next call tries again.
bool UIRenderer::EnsureGl() {
    void* ctx = SDL_GL_GetCurrentContext();
    if (!ctx) return false;
    if (ctx != context_) {
        // A new context (a new window, or a test's): every GL name of the old one is meaningless here.
        context_ = ctx;
        // The names are zeroed and not deleted, since a delete would hit whatever carries the same
        // numbers in the new context. The zero program then leads to the rebuild below.
        program_ = vao_ = vbo_ = 0;
        UITexture::ForgetAllGl();
    }
    if (program_) return true;
    std::string error;
    if (!BuildGlProgram(kVertex, kFragment, program_, error)) {
        Log::Error("UIRenderer: " + error);
        program_ = 0;
        return false;
    }
    mvpLocation_ = glGetUniformLocation(program_, "u_mvp");
    texLocation_ = glGetUniformLocation(program_, "u_tex");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // The buffer must be bound before the attribute calls, because the vertex array records the
    // buffer bound at each of them.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // A vertex is ten floats, 40 bytes: position at 0, texture coordinates at 12, colour at 20 and
    // the alpha-only flag at 36. A change to UIVertex must be matched here and in the vertex
    // shader.
    const GLsizei stride = sizeof(UIVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UIVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UIVertex, alphaOnly)));
    glBindVertexArray(0);
    return true;
}

void UIRenderer::BuildMesh(const UICanvasPass& pass, UIMesh& mesh) {
    mesh.Clear();
    AppendMesh(pass, mesh);
}

// Adds to the mesh without clearing it, which lets Draw gather many canvases into one.
void UIRenderer::AppendMesh(const UICanvasPass& pass, UIMesh& mesh) {
    for (const UIDrawItem& item : pass.items) {
        Graphic* g = item.graphic.Get();
        // A graphic may have been destroyed or disabled since the pass was collected, and a fully
        // faded one would add nothing visible.
        if (!g || !g->IsActiveAndEnabled() || item.alpha <= 0) continue;
        Color tint = g->Tint();
        // A tint alpha of 0.8 under a group alpha of 0.5 gives 0.4, which the mesh multiplies into
        // each vertex colour.
        tint.a *= item.alpha;
        mesh.Begin(g->transform()->LocalToWorldMatrix(), tint, item.clipped, item.clip);
        g->PopulateMesh(mesh);
    }
}

void UIRenderer::Begin() {
    glUseProgram(program_);
    glBindVertexArray(vao_);
    // Binding a vertex array does not restore this binding, and the upload in Flush writes to
    // whatever buffer is bound here.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glUniform1i(texLocation_, 0);
    glEnable(GL_BLEND);
    // Alpha has its own source factor so that an opaque target stays opaque: drawing alpha 0.5
    // over 1 gives 0.5 + 0.5 = 1, while the colour factors would give 0.25 + 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
}

// Draws what mesh_ holds. Depth-tested canvases sit in a 3D scene: hidden behind what stands in front,
// never hiding each other by depth.
void UIRenderer::Flush(const Matrix4x4& mvp, bool depthTest) {
    if (mesh_.Vertices().empty()) return;
    if (depthTest) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glUniformMatrix4fv(mvpLocation_, 1, GL_FALSE, mvp.Data());
    // Replaces the buffer's whole storage on each flush, so the new vertices need not wait for
    // earlier draws that still read the old ones.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh_.Vertices().size() * sizeof(UIVertex)),
                 mesh_.Vertices().data(), GL_STREAM_DRAW);
    for (const UIBatch& b : mesh_.Batches()) {
        if (b.count == 0) continue;
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, b.texture->GlTexture());
        if (b.clipped) {
            glEnable(GL_SCISSOR_TEST);
            // The scissor takes whole pixels: the corner is cut down and the size rounded, so x
            // 10.7 with width 99.6 becomes 10 and 100.
            glScissor(static_cast<GLint>(b.clip.x), static_cast<GLint>(b.clip.y),
                      static_cast<GLsizei>(b.clip.width + 0.5f), static_cast<GLsizei>(b.clip.height + 0.5f));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glDrawArrays(GL_TRIANGLES, b.first, b.count);
    }
}

void UIRenderer::Draw(const std::vector<UICanvasPass>& passes) {
    if (passes.empty() || !EnsureGl()) return;
    SavedState saved;
    saved.Save();
    const int w = Screen::Width(), h = Screen::Height();
    glViewport(0, 0, w, h);
    Begin();
    // One unit is one pixel with the origin at the bottom left, the same frame the scissor uses.
    // The wide depth range keeps elements with a z offset from being cut off.
    const Matrix4x4 screen =
        Matrix4x4::Orthographic(0, static_cast<float>(w), 0, static_cast<float>(h), -10000, 10000);
    // World canvases (health bars, damage numbers: hundreds) share one projection, so they go out together
    // in as few draws as their textures allow; each screen canvas is drawn on its own, in sort order.
    std::size_t i = 0;
    while (i < passes.size()) {
        Canvas* canvas = passes[i].canvas.Get();
        // A canvas with a drawing camera is left to DrawInCamera; drawing it here as well would
        // show it twice.
        if (!canvas || canvas->DrawingCamera()) {
            ++i;
            continue;
        }
        bool world = canvas->RenderMode() == CanvasRenderMode::WorldSpace;
        mesh_.Clear();
        // Takes at least one pass, so i moves on for a screen canvas too. A run of world canvases
        // ends at a screen canvas or a dead one: screen, world, world, screen makes three flushes.
        do {
            AppendMesh(passes[i], mesh_);
            ++i;
        } while (world && i < passes.size() && passes[i].canvas &&
                 passes[i].canvas->RenderMode() == CanvasRenderMode::WorldSpace);
        Flush(world ? Canvas::WorldViewProjection() : screen, world);
    }
    saved.Restore();
}

void UIRenderer::DrawInCamera(const UICanvasPass& pass, const CameraPass& camera) {
    if (!EnsureGl()) return;
    SavedState saved;
    saved.Save();
    // Limits the canvas to the camera's part of the screen; Restore brings the caller's viewport
    // back.
    glViewport(camera.x, camera.y, camera.width, camera.height);
    Begin();
    BuildMesh(pass, mesh_);
    // Depth testing lets scene objects nearer to the camera cover the canvas.
    Flush(camera.viewProjection, true);
    saved.Restore();
}

}  // namespace bw
