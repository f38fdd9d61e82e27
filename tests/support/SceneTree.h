#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Scene.h"

namespace bw::test {

// Builds a scene file's objects into `scene` without waking them (no Awake, no physics), with
// template instances expanded. False, with the reason in `error`, when the file or a node is broken.
bool BuildSceneFile(const std::string& sceneName, Scene* scene, std::string& error);

// The built tree as text: each object's path, tag, layer, active flag and pose, then each component's
// type, enabled flag and every reflected field. References are written as the path of what they point
// at, so local ids and template boundaries do not show.
std::string DescribeTree(const Scene& scene);

// FNV-1a of the text: stable across runs and compilers.
std::uint64_t TextHash(const std::string& text);

}  // namespace bw::test
