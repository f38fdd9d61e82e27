/*
 * Holds pixels on the CPU and mirrors them in a GL texture that is created or refreshed when
 * GlTexture is asked for it. Each texture enters a shared list on construction and leaves it on
 * destruction, so that ForgetAllGl can reach them all after a context change.
 */
#include "engine/ui/UITexture.h"

#include <GLES3/gl3.h>

#include <algorithm>

namespace bw {
namespace {
// Never destroyed: textures held by other statics (sprite registries) die after this list would.
std::vector<UITexture*>& Live() {
    static auto* live = new std::vector<UITexture*>();
    return *live;
}
}  // namespace

// Starts zeroed, at 4 bytes per pixel for RGBA and 1 for alpha: 2x2 takes 16 or 4 bytes.
UITexture::UITexture(int width, int height, Format format)
    : width_(width),
      height_(height),
      format_(format),
      pixels_(static_cast<std::size_t>(width) * height * (format == Format::Rgba8 ? 4 : 1), 0) {
    Live().push_back(this);
}

// GL objects are left to the context's own teardown: the context may already be gone here.
UITexture::~UITexture() {
    auto& l = Live();
    l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

void UITexture::ForgetAllGl() {
    for (UITexture* t : Live()) t->ForgetGl();
}

unsigned UITexture::GlTexture() {
    // An unchanged texture returns here without being bound, so callers can't count on this call
    // to bind it.
    if (gl_ != 0 && !dirty_) return gl_;
    bool created = gl_ == 0;
    if (created) glGenTextures(1, &gl_);
    glBindTexture(GL_TEXTURE_2D, gl_);
    // Rows are packed tightly: a one-byte texture 5 wide has 5-byte rows, which the default
    // alignment of 4 would read as 8.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLenum fmt = format_ == Format::Rgba8 ? GL_RGBA : GL_R8;
    GLenum pix = format_ == Format::Rgba8 ? GL_RGBA : GL_RED;
    if (created) {
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(fmt), width_, height_, 0, pix, GL_UNSIGNED_BYTE,
                     pixels_.data());
        // The default minifying filter expects mipmaps, and without them the texture would be
        // incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        // Writes into the existing storage, so the pixel vector must keep its original size.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, pix, GL_UNSIGNED_BYTE, pixels_.data());
    }
    dirty_ = false;
    return gl_;
}

UITexture* UITexture::White() {
    static UITexture* white = [] {
        auto* t = new UITexture(1, 1, Format::Rgba8);
        t->Pixels() = {255, 255, 255, 255};
        return t;
    }();
    return white;
}

}  // namespace bw
