#pragma once
#include <cstdint>
#include <vector>

namespace bw {

// Pixels the UI draws from, kept on the CPU and uploaded to GL when first drawn (or after a change).
// RGBA8 for sprites, one alpha byte per pixel for the glyph atlas.
class UITexture {
public:
    enum class Format { Rgba8, Alpha8 };
    UITexture(int width, int height, Format format);
    ~UITexture();
    UITexture(const UITexture&) = delete;
    UITexture& operator=(const UITexture&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    Format GetFormat() const { return format_; }
    std::vector<std::uint8_t>& Pixels() { return pixels_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Marks rows that changed; the next Bind uploads them.
    void MarkDirty() { dirty_ = true; }

    // The GL texture, created or refreshed as needed. Needs a current GL context.
    unsigned GlTexture();
    // Drops GL objects without touching GL (the context they lived in is gone).
    void ForgetGl() {
        gl_ = 0;
        dirty_ = true;
    }

    // Every texture forgets its GL objects: the renderer calls it when the GL context changed.
    static void ForgetAllGl();
    // A 1x1 white texture for untextured quads.
    static UITexture* White();

private:
    int width_, height_;
    Format format_;
    std::vector<std::uint8_t> pixels_;
    unsigned gl_ = 0;
    bool dirty_ = true;
};

}  // namespace bw
