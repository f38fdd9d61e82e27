/*
 * Loads a timeline asset through the asset database and hands out just its timeline.
 */
#include "engine/anim/TimelineAssetFile.h"

#include "engine/data/AssetDatabase.h"

namespace bw {

BW_ASSET_NAMED(TimelineAssetFile, TimelineAsset);

std::shared_ptr<const TimelineAsset> TimelineAssetFile::Load(const std::string& path) {
    std::shared_ptr<TimelineAssetFile> asset = AssetDatabase::Load<TimelineAssetFile>(path);
    if (!asset) return nullptr;
    // Aliasing pointer: it addresses the member but holds a reference on the whole asset.
    return std::shared_ptr<const TimelineAsset>(asset, &asset->timeline);
}

}  // namespace bw
