#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace bw {

// An 8-bit RGBA picture, rows from the top. PNG files are read and written through libpng; any PNG colour
// type is expanded to RGBA on reading.
class Bitmap {
public:
    Bitmap() = default;
    Bitmap(int width, int height, Color fill = Color::Clear());

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    std::vector<std::uint8_t>& Pixels() { return pixels_; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }

    // (x, y) from the top-left; outside the picture reads clear and writes nothing.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void FlipVertically();

    // False with `error` set (naming the file) when the file is missing or not a PNG.
    static bool ReadPng(const std::string& path, Bitmap& out, std::string& error);
    bool WritePng(const std::string& path, std::string& error) const;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace bw
