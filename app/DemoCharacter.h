#pragma once
#include "engine/core/GameObject.h"

namespace bw::demo {

// A character of primitives that walks with a looping stride, turns its upper body toward an aim target and
// kicks back when it fires: the animation, aim, recoil and sound layers together.
GameObject* BuildWalkingCharacter(Color body);

}  // namespace bw::demo
