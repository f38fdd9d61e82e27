/*
 * Turns PNG paths into shared, immutable textures and numbers each new texture from an atomic
 * counter. Load keeps its result in a static map keyed by the exact path string, so repeated calls
 * return the same object and that map keeps it alive. Failures are cached too: a file that appears
 * later under the same path still gives the placeholder.
 */
#include "engine/render/Texture.h"

#include <atomic>
#include <map>

#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/render/Mesh.h"

namespace bw {
namespace {
std::atomic<std::uint64_t> gNextTexture{1};
}

Texture::Texture(Image image, std::string name)
    : image_(std::move(image)), name_(std::move(name)), serial_(gNextTexture++) {}

std::shared_ptr<const Texture> Texture::White() {
    static auto t = std::make_shared<const Texture>(Image(1, 1, Color::White()), "white");
    return t;
}

std::shared_ptr<const Texture> Texture::Placeholder() {
    // Built as a non-const Texture so the flag can be set before the object is shared as const.
    static std::shared_ptr<const Texture> t = [] {
        auto tex = std::make_shared<Texture>(Image(1, 1, Color(1, 0, 1, 1)), "placeholder");
        tex->placeholder_ = true;
        return tex;
    }();
    return t;
}

std::shared_ptr<const Texture> Texture::Load(const std::string& path) {
    static std::map<std::string, std::shared_ptr<const Texture>> cache;
    auto it = cache.find(path);
    if (it != cache.end()) return it->second;
    Image img;
    std::string error;
    std::shared_ptr<const Texture> result;
    if (AssetDatabase::ValidPath(path, error) && Image::ReadPng(Mesh::AssetRoot() + path, img, error)) {
        result = std::make_shared<const Texture>(std::move(img), path);
    } else {
        Log::ErrorOnce("texture:" + path, "Texture: " + error + "; drawing the magenta placeholder");
        result = Placeholder();
    }
    cache[path] = result;
    return result;
}

}  // namespace bw
