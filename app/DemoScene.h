#pragma once

namespace bw::demo {

// A small lit scene shown while no game scene is loaded: a square of props, a ring of capsules, a runner
// with a trail, a fountain, and two virtual cameras the brain blends between every few seconds. A press
// (mouse or finger) bursts sparks on the ground under the pointer.
void BuildDemoScene();

}  // namespace bw::demo
