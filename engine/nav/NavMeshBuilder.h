#pragma once
#include <memory>
#include <string>

#include "engine/nav/NavMeshBuildInput.h"
#include "engine/nav/NavMeshBuildSettings.h"
#include "engine/nav/NavMeshData.h"

namespace bw {

// Bakes a tiled navigation mesh from a triangle soup with Recast. Tiles are voxelised on worker threads
// (each tile is independent), then stored in a tile cache so obstacles can re-carve single tiles later.
class NavMeshBuilder {
public:
    // Null, with `error` saying why, when the settings are bad, nothing is walkable or Recast fails.
    static std::unique_ptr<NavMeshData> Build(const NavMeshBuildInput& input,
                                              const NavMeshBuildSettings& settings, std::string& error);
};

}  // namespace bw
