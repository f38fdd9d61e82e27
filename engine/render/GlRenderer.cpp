/*
 * Draws a FrameData with OpenGL ES: the shadow map first, then each camera's opaque objects,
 * transparent objects mixed with layers, and effects. Meshes and textures are uploaded on first
 * use and cached by serial number until the renderer is destroyed. DrawBatches does the object
 * drawing for every pass, and GL state is put back at the end of the frame. Init must succeed
 * before drawing, and the GL context must be current for every call, the destructor included.
 */
#include "engine/render/GlRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

#include "engine/core/Log.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlShaders.h"

namespace bw {
namespace {

constexpr int kInstanceFloats = 24;  // model (16), colour (4), emission (4)
// Locations 0 to 2 belong to the mesh's position, normal and uv. The 24 instance floats fill six
// vec4 slots, 3 to 8, of which the matrix takes four.
constexpr GLuint kInstanceLocation = 3;

bool Link(const char* vs, const char* fs, GLuint& program, std::string& error) {
    return BuildGlProgram(vs, fs, program, error);
}

GLint U(GLuint program, const char* name) {
    // A name the program does not use gives -1, which the glUniform calls silently ignore.
    return glGetUniformLocation(program, name);
}

// Changes the vertex array bound at the moment and reads from the bound array buffer, so both must
// be set first.
void SetInstanceAttributes(std::size_t firstInstance, bool instanced) {
    for (GLuint i = 0; i < 6; ++i) {
        GLuint loc = kInstanceLocation + i;
        if (!instanced) {
            // The same mesh may have been drawn with instancing before; while the array is
            // enabled, GL would ignore the constant values set by glVertexAttrib4fv.
            glDisableVertexAttribArray(loc);
            continue;
        }
        glEnableVertexAttribArray(loc);
        // The batch's start goes into the pointer offset, as the draw call has no base instance.
        // For first instance 2 and slot 1 that is (2 * 24 + 4) * 4 = 208 bytes.
        glVertexAttribPointer(
            loc, 4, GL_FLOAT, GL_FALSE, kInstanceFloats * sizeof(float),
            reinterpret_cast<const void*>((firstInstance * kInstanceFloats + i * 4) * sizeof(float)));
        // Steps once per instance rather than once per vertex.
        glVertexAttribDivisor(loc, 1);
    }
}

}  // namespace

GlRenderer::~GlRenderer() {
    // GL ignores deletes of name 0, so objects that were never created, such as an unused shadow
    // map, need no test.
    for (auto& [id, m] : meshes_) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [id, t] : textures_) glDeleteTextures(1, &t);
    for (void* f : fences_) glDeleteSync(static_cast<GLsync>(f));
    glDeleteBuffers(1, &instanceBuffer_);
    glDeleteBuffers(1, &effectBuffer_);
    glDeleteVertexArrays(1, &effectVao_);
    glDeleteFramebuffers(1, &shadowFbo_);
    glDeleteTextures(1, &shadowTexture_);
    glDeleteProgram(litProgram_);
    glDeleteProgram(depthProgram_);
    glDeleteProgram(effectProgram_);
}

// Stops at the first failure, with the failing shader named in error; whatever was already created
// is left for the destructor.
bool GlRenderer::Init(std::string& error) {
    std::string e;
    if (!Link(glsl::kLitVertex, glsl::kLitFragment, litProgram_, e)) {
        error = "lit shader: " + e;
        return false;
    }
    if (!Link(glsl::kDepthVertex, glsl::kDepthFragment, depthProgram_, e)) {
        error = "shadow shader: " + e;
        return false;
    }
    if (!Link(glsl::kEffectVertex, glsl::kEffectFragment, effectProgram_, e)) {
        error = "effect shader: " + e;
        return false;
    }
    glGenBuffers(1, &instanceBuffer_);
    glGenBuffers(1, &effectBuffer_);
    glGenVertexArrays(1, &effectVao_);
    // The vertex array remembers the effect buffer along with the layout, so DrawEffects only has
    // to bind it and refill the buffer.
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
    constexpr GLsizei stride = sizeof(EffectVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, color)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(EffectVertex, uvShape)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
        error = "GL error " + std::to_string(err) + " while creating buffers";
        return false;
    }
    return true;
}

const GlRenderer::GpuMesh& GlRenderer::MeshFor(const Mesh& mesh) {
    // A known serial returns its buffers without looking at the vertices again.
    auto it = meshes_.find(mesh.Serial());
    if (it != meshes_.end()) return it->second;
    GpuMesh g;
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    // The index buffer binding is part of the vertex array's state, so it has to be bound while
    // g.vao is bound and must not be unbound before it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
    g.indexCount = static_cast<int>(mesh.indices.size());
    return meshes_.emplace(mesh.Serial(), g).first->second;
}

// Leaves a newly created texture bound to the active texture unit, so the caller must choose the
// unit first.
unsigned GlRenderer::TextureFor(const Texture& tex) {
    auto it = textures_.find(tex.Serial());
    if (it != textures_.end()) return it->second;
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    const Image& img = tex.GetImage();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Image rows run from the top; GL's texture rows from the bottom, so v = 0 is the picture's bottom.
    Image flipped = img;
    flipped.FlipVertically();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, img.Width(), img.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 flipped.Pixels().data());
    // Must follow the upload of level 0. The minifying filter reads mipmaps, and without them the
    // texture would be incomplete.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    textures_[tex.Serial()] = t;
    return t;
}

void GlRenderer::EnsureShadowTarget(int size) {
    // Storage is made again only when the size changes; the texture and framebuffer names are
    // reused.
    if (shadowSize_ == size) return;
    if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Lookups return the result of a depth comparison instead of the depth. Linear filtering of
    // this depth format also depends on it: without a compare mode, GLES 3 treats the texture as
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // There is no colour attachment, so colour output and reading are switched off.
    GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::ErrorOnce("gl:shadowfbo",
                       "Renderer: the shadow map framebuffer is incomplete; shadows will be missing");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    shadowSize_ = size;
}

// Packs the instances of all batches into one array and then draws batch by batch, with first
// marking where each batch starts. With instancing the array is uploaded once; without it, each
// instance gets its own draw call with the values passed as constant attributes.
void GlRenderer::DrawBatches(std::span<const DrawBatch> batches, bool instancing, bool useTextures) {
    // Clearing keeps the capacity, so later calls can reuse the memory.
    scratch_.clear();
    for (const DrawBatch& b : batches)
        for (const DrawInstance& inst : b.instances) {
            const float* m = inst.model.Data();
            scratch_.insert(scratch_.end(), m, m + 16);
            scratch_.insert(scratch_.end(), {inst.color.r, inst.color.g, inst.color.b, inst.color.a});
            scratch_.insert(scratch_.end(),
                            {inst.emission.r, inst.emission.g, inst.emission.b, inst.emission.a});
        }
    if (scratch_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    if (instancing)
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)),
                     scratch_.data(), GL_STREAM_DRAW);
    std::size_t first = 0;
    for (const DrawBatch& b : batches) {
        const GpuMesh& g = MeshFor(*b.mesh);
        glBindVertexArray(g.vao);
        // MeshFor may have left a new mesh's vertex buffer bound, and the attribute pointers take
        // whichever buffer is bound when they are set.
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        if (useTextures) {
            // Unit 0 must be active before TextureFor runs, or creating a texture would replace
            // the shadow map on unit 1.
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, TextureFor(*b.texture));
        }
        auto n = static_cast<GLsizei>(b.instances.size());
        SetInstanceAttributes(first, instancing);
        if (instancing) {
            glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, n);
        } else {
            for (GLsizei i = 0; i < n; ++i) {
                // Instance i of this batch starts at (first + i) * 24 floats; each of its six
                // slots is four floats further on.
                const float* d = &scratch_[(first + static_cast<std::size_t>(i)) * kInstanceFloats];
                for (GLuint a = 0; a < 6; ++a) glVertexAttrib4fv(kInstanceLocation + a, d + a * 4);
                glDrawElements(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr);
            }
        }
        // Must advance in both modes, as the next batch's data follows directly.
        first += b.instances.size();
    }
    glBindVertexArray(0);
}

void GlRenderer::DrawShadowPass(const FrameData& frame, bool instancing) {
    EnsureShadowTarget(frame.shadowResolution);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // A scissor left on would limit both the clear and the drawing to part of the map.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    // glClear leaves depth untouched while depth writes are off.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_CULL_FACE);  // planes and open shapes must cast too
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depths slightly away from the light, more on steep slopes, so lit surfaces
    // do not shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(depthProgram_);
    glUniformMatrix4fv(U(depthProgram_, "uLightViewProjection"), 1, GL_FALSE,
                       frame.lightViewProjection.Data());
    DrawBatches(frame.shadowCasters, instancing, false);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Draws the pass's effect triangles in a single call. The depth test stays on from DrawCamera, so
// opaque objects hide them, but they write no depth and so do not hide each other.
void GlRenderer::DrawEffects(const CameraPass& pass) {
    if (pass.effects.empty()) return;
    glUseProgram(effectProgram_);
    glUniformMatrix4fv(U(effectProgram_, "uViewProjection"), 1, GL_FALSE, pass.viewProjection.Data());
    glBindVertexArray(effectVao_);
    glBindBuffer(GL_ARRAY_BUFFER, effectBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.effects.size() * sizeof(EffectVertex)),
                 pass.effects.data(), GL_STREAM_DRAW);
    // Not switched on again here; effects end a camera's pass, and DrawCamera enables culling for
    // the next one.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pass.effects.size()));
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
}

// Draws the transparent batches from index from up to, but not including, to. An empty or reversed
// range draws nothing, which lets DrawCamera call it between layers without checking.
void GlRenderer::DrawTransparent(const CameraPass& pass, std::size_t from, std::size_t to, bool instancing) {
    if (from >= to) return;
    std::span<const DrawBatch> range(pass.transparent.data() + from, to - from);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are tested against depth but do not write it, so they cannot cut out what
    // is drawn after them.
    glDepthMask(GL_FALSE);
    DrawBatches(range, instancing, true);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawCamera(const FrameData& frame, const CameraPass& pass, bool instancing,
                            CameraLayerSource* layers) {
    glViewport(pass.x, pass.y, pass.width, pass.height);
    // glClear obeys the scissor but not the viewport; without this, one camera's clear would wipe
    // the whole screen, other cameras' pictures included.
    glScissor(pass.x, pass.y, pass.width, pass.height);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    if (pass.clearFlags == Camera::ClearFlags::Color) {
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (pass.clearFlags == Camera::ClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    glEnable(GL_DEPTH_TEST);
    // Fragments at equal depth pass, so a surface drawn again at the same depth still shows.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Left-handed world: front faces wind clockwise on screen.
    glFrontFace(GL_CW);

    GLuint p = litProgram_;
    glUseProgram(p);
    glUniformMatrix4fv(U(p, "uViewProjection"), 1, GL_FALSE, pass.viewProjection.Data());
    glUniformMatrix4fv(U(p, "uLightViewProjection"), 1, GL_FALSE, frame.lightViewProjection.Data());
    glUniform3f(U(p, "uLightDirection"), frame.lightDirection.x, frame.lightDirection.y,
                frame.lightDirection.z);
    glUniform3f(U(p, "uLightColor"), frame.lightColor.r, frame.lightColor.g, frame.lightColor.b);
    glUniform3f(U(p, "uAmbientSky"), frame.ambientSky.r, frame.ambientSky.g, frame.ambientSky.b);
    glUniform3f(U(p, "uAmbientGround"), frame.ambientGround.r, frame.ambientGround.g, frame.ambientGround.b);
    glUniform3f(U(p, "uCameraPosition"), pass.position.x, pass.position.y, pass.position.z);
    // These numbers are texture units and must match the units bound in DrawBatches and below.
    glUniform1i(U(p, "uTexture"), 0);
    glUniform1i(U(p, "uShadowMap"), 1);
    glUniform1i(U(p, "uShadows"), frame.shadows ? 1 : 0);
    glUniform1f(U(p, "uShadowStrength"), frame.shadowStrength);
    // The width of one shadow map texel in texture coordinates: 1 / 1024 at the default
    // resolution.
    glUniform1f(U(p, "uShadowTexel"), 1.0f / static_cast<float>(frame.shadowResolution));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, frame.shadows ? shadowTexture_ : 0);
    DrawBatches(pass.opaque, instancing, true);
    // Layers are slotted into the far-to-near transparent list. With five batches and layers at 2
    // and 4, the order is batches 0-1, layer, 2-3, layer, 4.
    std::size_t drawn = 0;
    if (layers) {
        for (const CameraLayer& layer : pass.layers) {
            DrawTransparent(pass, drawn, layer.transparentBefore, instancing);
            // The maximum keeps the position from moving backwards, so no batch is drawn twice if
            // a layer has a smaller index than the one before.
            drawn = std::max(drawn, layer.transparentBefore);
            layers->Draw(pass, layer);
        }
    }
    DrawTransparent(pass, drawn, pass.transparent.size(), instancing);
    glActiveTexture(GL_TEXTURE1);
    // Unbinds the shadow map from its unit, so it is not still bound for sampling when the next
    // frame renders into it.
    glBindTexture(GL_TEXTURE_2D, 0);
    DrawEffects(pass);
}

void GlRenderer::Draw(const FrameData& frame, bool instancing, CameraLayerSource* layers) {
    // Has to come first, since every camera samples the finished map.
    if (frame.shadows) DrawShadowPass(frame, instancing);
    if (frame.cameras.empty()) {
        // Nothing films the scene: show black rather than last frame's leftovers.
        glViewport(0, 0, frame.screenWidth, frame.screenHeight);
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const CameraPass& pass : frame.cameras) DrawCamera(frame, pass, instancing, layers);
    RestoreState(frame);
    // Checked once per frame, so the error may come from any of the passes above.
    GLenum err = glGetError();
    if (err != GL_NO_ERROR)
        Log::ErrorOnce("gl:draw", "Renderer: GL error " + std::to_string(err) + " while drawing");
}

// Sets fixed values rather than restoring saved ones, so other code using the context starts from
// a known state: default framebuffer, full-screen viewport, tests and blending off, nothing bound
// on unit 0.
void GlRenderer::RestoreState(const FrameData& frame) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, frame.screenWidth, frame.screenHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

// Copies the lower-left width by height pixels of the current read framebuffer. On failure it
// returns false and leaves out untouched.
bool GlRenderer::ReadPixels(Image& out, int width, int height) const {
    if (width <= 0 || height <= 0) return false;
    Image img(width, height);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.Pixels().data());
    if (glGetError() != GL_NO_ERROR) return false;
    // GL returns the bottom row first, while Image keeps the top row first.
    img.FlipVertically();
    out = std::move(img);
    return true;
}

// Call once after each presented frame. It keeps the CPU from running far ahead of the GPU: when a
// third fence is queued, it waits for the oldest, leaving at most two frames pending.
void GlRenderer::FramePresented() {
    fences_.push_back(glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0));
    while (fences_.size() > 2) {
        auto f = static_cast<GLsync>(fences_.front());
        // The flush bit makes sure the fence has been sent to the GPU before waiting. The wait is
        // in nanoseconds and gives up after one second.
        glClientWaitSync(f, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000ull);
        glDeleteSync(f);
        fences_.pop_front();
    }
}

}  // namespace bw
