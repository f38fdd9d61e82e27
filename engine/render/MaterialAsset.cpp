/*
 * Registers MaterialAsset under the type name Material used in asset data.
 */
#include "engine/render/MaterialAsset.h"

namespace bw {

BW_ASSET_NAMED(MaterialAsset, Material);

}  // namespace bw
