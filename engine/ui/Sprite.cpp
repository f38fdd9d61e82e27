/*
 * Builds sprites from a PNG or a plain colour, maps points on them to texture coordinates and
 * keeps a name table for lookups. Textures and sprites are held by shared pointers, so whoever
 * still holds one keeps it alive after its name is replaced or the table is cleared.
 */
#include "engine/ui/Sprite.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/render/Bitmap.h"

namespace bw {
namespace {
// A function-local static is built on first use, so the table exists however early the first call
// comes.
std::map<std::string, std::shared_ptr<Sprite>>& Registry() {
    static std::map<std::string, std::shared_ptr<Sprite>> r;
    return r;
}
}  // namespace

Vector2 Sprite::Uv(float fx, float fy) const {
    if (!texture) return {fx, fy};
    float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    float px = pixelRect.x + pixelRect.width * fx;
    // The fraction runs upwards and the pixels downwards, hence the flip: with y 16 and height 32
    // in a texture 64 high, fy 0 gives row 48 and v 0.75, fy 1 gives row 16 and v 0.25.
    float py = pixelRect.y + pixelRect.height * (1.0f - fy);
    // Texture rows are stored top row first and uploaded as is, so v grows downwards.
    return {px / w, py / h};
}

std::shared_ptr<Sprite> Sprite::LoadPng(const std::string& path, std::string name) {
    Bitmap img;
    if (std::string error; !Bitmap::ReadPng(path, img, error)) {
        Log::Error("Sprite: " + error);
        return nullptr;
    }
    auto s = std::make_shared<Sprite>();
    s->name = name.empty() ? path : name;
    s->texture = std::make_shared<UITexture>(img.Width(), img.Height(), UITexture::Format::Rgba8);
    s->texture->Pixels() = std::move(img.Pixels());
    s->pixelRect = {0, 0, static_cast<float>(img.Width()), static_cast<float>(img.Height())};
    return s;
}

std::shared_ptr<Sprite> Sprite::Solid(std::string name, int width, int height, Color c) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = std::make_shared<UITexture>(width, height, UITexture::Format::Rgba8);
    auto& p = s->texture->Pixels();
    for (std::size_t i = 0; i + 3 < p.size(); i += 4) {
        // Adding 0.5 rounds to the nearest byte where the cast alone would cut off: 0.5 becomes
        // 128.
        p[i] = static_cast<std::uint8_t>(Mathf::Clamp01(c.r) * 255.0f + 0.5f);
        p[i + 1] = static_cast<std::uint8_t>(Mathf::Clamp01(c.g) * 255.0f + 0.5f);
        p[i + 2] = static_cast<std::uint8_t>(Mathf::Clamp01(c.b) * 255.0f + 0.5f);
        p[i + 3] = static_cast<std::uint8_t>(Mathf::Clamp01(c.a) * 255.0f + 0.5f);
    }
    s->pixelRect = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    return s;
}

void Sprite::Register(std::shared_ptr<Sprite> sprite) {
    if (!sprite || sprite->name.empty()) {
        Log::Error("Sprite.Register: a registered sprite needs a name");
        return;
    }
    // A second sprite of the same name replaces the first. std::move is only a cast here, so the
    // name is still readable for the key before the assignment takes the pointer.
    Registry()[sprite->name] = std::move(sprite);
}

std::shared_ptr<Sprite> Sprite::Find(const std::string& name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

void Sprite::ClearRegistry() {
    Registry().clear();
}

}  // namespace bw
