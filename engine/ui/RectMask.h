#pragma once
#include "engine/core/Component.h"

namespace bw {

// Clips everything below its object to its box, for drawing and for the pointer (a scroll view's viewport).
class RectMask : public Component {};

}  // namespace bw
