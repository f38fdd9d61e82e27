/*
 * Registers the controller asset under the name "AnimatorController" and loads one by path as a
 * plain controller pointer.
 */
#include "engine/anim/AnimatorControllerAsset.h"

#include "engine/data/AssetDatabase.h"

namespace bw {

BW_ASSET_NAMED(AnimatorControllerAsset, AnimatorController);

std::shared_ptr<const AnimatorController> AnimatorControllerAsset::Load(const std::string& path) {
    std::shared_ptr<AnimatorControllerAsset> asset = AssetDatabase::Load<AnimatorControllerAsset>(path);
    if (!asset) return nullptr;
    // The aliasing constructor points at the member but shares ownership of the whole asset, so
    // the asset lives as long as this pointer does.
    return std::shared_ptr<const AnimatorController>(asset, &asset->controller);
}

}  // namespace bw
