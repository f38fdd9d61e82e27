#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UITexture.h"

namespace bw {

// A picture for images and inline text: a texture and the pixel rectangle of it to show, with optional
// nine-slice borders (left, bottom, right, top, in pixels) that keep their size when the image stretches.
struct Sprite {
    std::string name;
    std::shared_ptr<UITexture> texture;
    Rect pixelRect;  // in texture pixels, y down from the top row
    Vector4 border;  // left, bottom, right, top

    float Width() const { return pixelRect.width; }
    float Height() const { return pixelRect.height; }
    // Texture coordinates of a point given as fractions of the sprite (0,0 bottom-left).
    Vector2 Uv(float fx, float fy) const;

    // A whole PNG file as one sprite; null (with an error) when it cannot be read.
    static std::shared_ptr<Sprite> LoadPng(const std::string& path, std::string name = {});
    // A sprite of one colour, made in code (tests, placeholders).
    static std::shared_ptr<Sprite> Solid(std::string name, int width, int height, Color color);

    // Named sprites for `<sprite name=...>` in rich text.
    static void Register(std::shared_ptr<Sprite> sprite);
    static std::shared_ptr<Sprite> Find(const std::string& name);
    static void ClearRegistry();
};

}  // namespace bw
