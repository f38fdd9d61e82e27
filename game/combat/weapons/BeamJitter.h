#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace Brackwater::Combat {

// A line of `count` points from start to end whose inner points wobble sideways by up to `wobble`;
// no wobble along an axis the beam itself lies on.
std::vector<bw::Vector3> JitteredBeam(bw::Vector3 start, bw::Vector3 end, int count, float wobble);

}  // namespace Brackwater::Combat
