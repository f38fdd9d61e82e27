/*
 * Checks bake settings in a fixed order and returns the first problem found as text;
 * NavMeshBuilder::Build stops on any non-empty answer.
 */
#include "engine/nav/NavMeshBuildSettings.h"

#include <cmath>

namespace bw {

std::string NavMeshBuildSettings::Validate() const {
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (!std::isfinite(agentRadius) || agentRadius < 0.0f) return "agentRadius must be >= 0";
    if (!positive(agentHeight)) return "agentHeight must be > 0";
    if (!std::isfinite(agentClimb) || agentClimb < 0.0f) return "agentClimb must be >= 0";
    if (!std::isfinite(agentSlope) || agentSlope < 0.0f || agentSlope >= 90.0f)
        return "agentSlope must be within [0, 90) degrees";
    // Must pass before the border below divides by cellSize.
    if (!positive(cellSize)) return "cellSize must be > 0";
    if (!positive(cellHeight)) return "cellHeight must be > 0";
    if (tileSize < 8) return "tileSize must be at least 8 cells";
    // A tile layer stores its side, border included, in a byte.
    const int border = static_cast<int>(std::ceil(agentRadius / cellSize)) + 3;
    // With the defaults, 0.5 / 0.1667 rounds up to 3, so the border is 6 and the side is 48 + 12 =
    // 60 cells.
    if (tileSize + 2 * border > 255) return "tileSize plus the agent border must stay within 255 cells";
    if (agentHeight / cellHeight > 255.0f) return "agentHeight spans more than 255 cells; raise cellHeight";
    return {};
}

}  // namespace bw
