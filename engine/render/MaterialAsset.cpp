#include "engine/render/MaterialAsset.h"

#include "engine/data/AssetDatabase.h"
#include "engine/render/Image.h"

namespace bw {

BW_ASSET_NAMED(MaterialAsset, Material);

void MaterialAsset::Read(const nlohmann::json& file, DataIssues& issues) {
    Asset::Read(file, issues);
    const std::string& texture = material.texture;
    if (texture.empty()) return;
    std::string error;
    Image img;
    if (!AssetDatabase::ValidPath(texture, error))
        issues.push_back({"", "", "texture", "texture '" + texture + "': " + error});
    else if (!Image::ReadPng(AssetDatabase::Root() + "/" + texture, img, error))
        issues.push_back({"", "", "texture", "texture '" + texture + "' cannot be read: " + error});
}

}  // namespace bw
