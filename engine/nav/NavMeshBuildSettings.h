#pragma once
#include <string>

#include "engine/core/Reflect.h"

namespace bw {

// The agent the mesh is baked for, and the voxel grid it is baked on. Distances in metres.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;  // walls are kept this far from the mesh edge
    float agentHeight = 2.0f;  // lower ceilings are not walkable
    float agentClimb = 0.4f;   // steps up to this height are walked over
    float agentSlope = 45.0f;  // degrees; steeper ground is not walkable
    float cellSize = 0.1667f;  // a third of the radius keeps edges within a few centimetres
    float cellHeight = 0.1f;
    int tileSize = 48;  // cells per tile side: small tiles rebuild fast when an obstacle carves

    void Reflect(FieldVisitor& v) {
        Field(v, "agentRadius", agentRadius);
        Field(v, "agentHeight", agentHeight);
        Field(v, "agentClimb", agentClimb);
        Field(v, "agentSlope", agentSlope);
        Field(v, "cellSize", cellSize);
        Field(v, "cellHeight", cellHeight);
        Field(v, "tileSize", tileSize);
    }

    // Empty when the settings can be baked; otherwise what is wrong with them.
    std::string Validate() const;
};

}  // namespace bw
