/*
 * Cuts one texture into a list of sprites that stands in the same order as the cells, so a cell's
 * index is also its sprite's index. The cut is tried once, either while the asset is read or on
 * the first lookup, and its result is kept, failure included.
 */
#include "engine/ui/SpriteSheet.h"

#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"
#include "engine/ui/PngImage.h"

namespace bw {

BW_ASSET(SpriteSheet);

void SpriteSheet::Cell::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "rect", rect);
}

void SpriteSheet::Reflect(FieldVisitor& v) {
    ReferenceField(v, "texture", texture, ReferenceKind::Texture);
    Field(v, "sprites", sprites);
}

// All or nothing: one bad cell empties the list again, so lookups then give null for each index.
// The flag starts true and drops once the image is loaded, which lets the caller tell a texture
// error from a cell error.
bool SpriteSheet::Cut(std::string& error, bool& textureFault) const {
    cut_.clear();
    textureFault = true;
    if (!AssetDatabase::ValidPath(texture, error)) {
        error = "texture '" + texture + "': " + error;
        return false;
    }
    PngImage img;
    if (!PngImage::Load(AssetDatabase::Root() + "/" + texture, img)) {
        error = "texture '" + texture + "' cannot be read";
        return false;
    }
    textureFault = false;
    // The sprites share this one texture and differ only in their pixel rectangle.
    auto tex = std::make_shared<UITexture>(img.width, img.height, UITexture::Format::Rgba8);
    tex->Pixels() = std::move(img.rgba);
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Vector4& r = sprites[i].rect;
        // The negated test also refuses NaN. A cell at x 48 with width 32 ends at 80 and is
        // refused in a texture 64 wide.
        if (!(r.z > 0 && r.w > 0 && r.x >= 0 && r.y >= 0 && r.x + r.z <= static_cast<float>(img.width) &&
              r.y + r.w <= static_cast<float>(img.height))) {
            error = "sprite " + std::to_string(i) + " ('" + sprites[i].name + "') lies outside the " +
                    std::to_string(img.width) + " x " + std::to_string(img.height) + " texture";
            cut_.clear();
            return false;
        }
        auto s = std::make_shared<Sprite>();
        s->name = sprites[i].name;
        s->texture = tex;
        s->pixelRect = {r.x, r.y, r.z, r.w};
        cut_.push_back(std::move(s));
    }
    return true;
}

void SpriteSheet::Read(const nlohmann::json& file, DataIssues& issues) {
    Asset::Read(file, issues);
    // Set before cutting, so At does not repeat the work.
    tried_ = true;
    std::string error;
    bool textureFault = false;
    if (sprites.empty()) issues.push_back({"", "", "sprites", "a sprite sheet needs at least one sprite"});
    if (!Cut(error, textureFault) && !textureFault) issues.push_back({"", "", "sprites", error});
}

std::shared_ptr<Sprite> SpriteSheet::At(int index) const {
    if (!tried_) {
        // Set even if the cut fails, so the error is logged once and not on every lookup.
        tried_ = true;
        std::string error;
        bool textureFault = false;
        if (!Cut(error, textureFault)) Log::Error("SpriteSheet '" + Path() + "': " + error);
    }
    if (index < 0 || index >= static_cast<int>(cut_.size())) return nullptr;
    return cut_[static_cast<std::size_t>(index)];
}

// The first cell wins when names repeat.
std::shared_ptr<Sprite> SpriteSheet::Named(const std::string& name) const {
    for (int i = 0; i < Count(); ++i)
        if (sprites[static_cast<std::size_t>(i)].name == name) return At(i);
    return nullptr;
}

}  // namespace bw
