#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace bw {

// A picture the renderer samples. Loaded from PNG and shared; the GPU copy is made by the renderer.
class Texture {
public:
    explicit Texture(Bitmap image, std::string name = {});
    const Bitmap& GetImage() const { return image_; }
    const std::string& Name() const { return name_; }
    std::uint64_t Serial() const { return serial_; }
    bool IsPlaceholder() const { return placeholder_; }

    // A PNG path under Mesh::AssetRoot(), loaded once. A missing or broken file logs an error once and
    // gives the magenta placeholder, so the fault shows on screen.
    static std::shared_ptr<const Texture> Load(const std::string& path);
    static std::shared_ptr<const Texture> White();
    static std::shared_ptr<const Texture> Placeholder();

private:
    Bitmap image_;
    std::string name_;
    std::uint64_t serial_;
    bool placeholder_ = false;
};

}  // namespace bw
