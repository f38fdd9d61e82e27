#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace bw {

// A decoded PNG as RGBA8 rows, top row first.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    // False (with an error naming the file and the reason) when the file is missing or not a PNG.
    static bool Load(const std::string& path, PngImage& out);
    // Writes RGBA8 rows (top row first); false with an error on failure.
    static bool Save(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace bw
