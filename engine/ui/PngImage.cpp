/*
 * Reads and writes PNG files through libpng's simplified API, with pixels held as tightly packed
 * RGBA8. Both directions log the path and libpng's message on failure and return false.
 */
#include "engine/ui/PngImage.h"

#include <png.h>

#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"

namespace bw {

bool PngImage::Load(const std::string& path, PngImage& out) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&img, path.c_str())) {
        Log::Error("PngImage: cannot read '" + path + "': " + img.message);
        return false;
    }
    // Set between the two read calls so libpng converts palette, gray or RGB files to four bytes
    // per pixel; PNG_IMAGE_SIZE depends on it too.
    img.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, pixels.data(), 0, nullptr)) {
        Log::Error("PngImage: cannot decode '" + path + "': " + img.message);
        png_image_free(&img);
        return false;
    }
    // `out` is filled only after a full decode, so a failed load leaves it as it was.
    out.width = static_cast<int>(img.width);
    out.height = static_cast<int>(img.height);
    out.rgba = std::move(pixels);
    return true;
}

bool PngImage::Save(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // A 2x2 image needs 16 bytes. A longer buffer is accepted and its tail ignored.
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
        Log::Error("PngImage: nothing to write to '" + path + "'");
        return false;
    }
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(width);
    img.height = static_cast<png_uint_32>(height);
    img.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&img, path.c_str(), 0, rgba.data(), 0, nullptr)) {
        Log::Error("PngImage: cannot write '" + path + "': " + img.message);
        return false;
    }
    return true;
}

}  // namespace bw
