#pragma once
#include <string>

#include "engine/core/Math.h"

namespace bw {
class Graphic;
class Transform;
}  // namespace bw

namespace bw::test {

// A solid panel `size` canvas units large, its centre `offset` from its parent's. For tests that also
// use the renderer, whose headers cannot sit beside the UI image's.
Graphic* AddPanel(const std::string& name, Transform* parent, Vector2 offset, Vector2 size, Color color);

}  // namespace bw::test
