/*
 * An empty texture path gives white, which leaves the material's colour unchanged.
 */
#include "engine/render/Material.h"

namespace bw {

std::shared_ptr<const Texture> Material::ResolveTexture() const {
    return texture.empty() ? Texture::White() : Texture::Load(texture);
}

}  // namespace bw
