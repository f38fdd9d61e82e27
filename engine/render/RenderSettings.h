#pragma once
#include "engine/core/Math.h"

namespace bw {

// Scene-wide lighting: a sky/ground ambient blended by the surface normal.
class RenderSettings {
public:
    static Color AmbientSky() { return sky_; }
    static Color AmbientGround() { return ground_; }
    static void SetAmbient(Color sky, Color ground) {
        sky_ = sky;
        ground_ = ground;
    }

private:
    static inline Color sky_{0.45f, 0.5f, 0.58f, 1};
    static inline Color ground_{0.25f, 0.22f, 0.2f, 1};
};

}  // namespace bw
