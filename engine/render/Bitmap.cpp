/*
 * Holds an image as one array of RGBA bytes, row after row without padding, and reads and writes
 * it as PNG through libpng. Reading converts the PNG's own pixel layout to this one, so the pixel
 * methods and the writer deal with a single form. In both PNG methods a libpng error jumps back to
 * the setjmp point, which frees the libpng structures and returns false with an error text.
 */
#include "engine/render/Bitmap.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace bw {
namespace {

// Adding 0.5 rounds to the nearest byte: 0.5 gives 128, and 1.0 gives 255.5, cut to 255.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

// Negative sizes become 0. The buffer is sized from the clamped members, so they must be declared
// before it.
Bitmap::Bitmap(int width, int height, Color fill)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      pixels_(static_cast<std::size_t>(width_) * height_ * 4) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, fill);
}

Color Bitmap::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    // Four bytes per pixel: in an image 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 =
    // 92. The cast keeps the product out of int range limits.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

void Bitmap::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Bitmap::FlipVertically() {
    std::size_t row = static_cast<std::size_t>(width_) * 4;
    // Stops at half the height, or the rows would be swapped back. With 5 rows, 0 and 4 swap, 1
    // and 3 swap, and row 2 stays.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(pixels_.begin() + y * row, pixels_.begin() + (y + 1) * row,
                         pixels_.begin() + (height_ - 1 - y) * row);
}

bool Bitmap::ReadPng(const std::string& path, Bitmap& out, std::string& error) {
    FilePtr f(std::fopen(path.c_str(), "rb"));
    if (!f) {
        error = "cannot open image '" + path + "'";
        return false;
    }
    png_byte sig[8];
    if (std::fread(sig, 1, 8, f.get()) != 8 || png_sig_cmp(sig, 0, 8) != 0) {
        error = "'" + path + "' is not a PNG file";
        return false;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // Covers both failed allocations, since info is also null when png is.
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        error = "out of memory reading '" + path + "'";
        return false;
    }
    // Declared before setjmp, because in C++ a jump that skips a destructor is undefined.
    Bitmap img;
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        error = "'" + path + "' is a damaged PNG file";
        return false;
    }
    png_init_io(png, f.get());
    // The signature check has already consumed eight bytes of the file, so libpng must not look
    // for them again.
    png_set_sig_bytes(png, 8);
    png_read_info(png, info);
    // This and the next three calls bring palette, grey, 16-bit and alpha-less images to 8-bit
    // RGBA, with 255 as the added alpha. The buffer size of four bytes per pixel depends on them.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Has to follow the conversions, so that they are in effect for the rows read below.
    png_read_update_info(png, info);
    int w = static_cast<int>(png_get_image_width(png, info));
    int h = static_cast<int>(png_get_image_height(png, info));
    img.width_ = w;
    img.height_ = h;
    img.pixels_.resize(static_cast<std::size_t>(w) * h * 4);
    rows.resize(h);
    // The row pointers point into the pixel buffer, which must not be resized until reading ends.
    for (int y = 0; y < h; ++y) rows[y] = img.pixels_.data() + static_cast<std::size_t>(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    // Reached only on success, so a failed read leaves the caller's bitmap as it was.
    out = std::move(img);
    return true;
}

bool Bitmap::WritePng(const std::string& path, std::string& error) const {
    // Tested before opening, because "wb" would already have emptied an existing file.
    if (Empty()) {
        error = "cannot write an empty image to '" + path + "'";
        return false;
    }
    FilePtr f(std::fopen(path.c_str(), "wb"));
    if (!f) {
        error = "cannot write image '" + path + "'";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "out of memory writing '" + path + "'";
        return false;
    }
    std::vector<png_bytep> rows(height_);
    // libpng takes non-const row pointers but only reads through them when writing.
    for (int y = 0; y < height_; ++y)
        rows[y] = const_cast<png_bytep>(pixels_.data() + static_cast<std::size_t>(y) * width_ * 4);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = "failed writing '" + path + "'";
        return false;
    }
    png_init_io(png, f.get());
    // Matches the layout in memory, so rows are written without conversion.
    png_set_IHDR(png, info, width_, height_, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace bw
