#pragma once

#include "engine/core/Math.h"

namespace bw {

// Where camera shakes go: the camera layer registers one object that turns an impulse (a velocity that dies
// away over `duration` seconds) into camera motion. Without one, shakes go nowhere.
class ShakeSink {
public:
    virtual ~ShakeSink();
    virtual void AddImpulse(Vector3 velocity, float duration) = 0;

    // The registered sink, or null. Register replaces; Unregister only removes the sink it is given, so
    // an old camera going away does not drop a newer one.
    static ShakeSink* Current();
    static void Register(ShakeSink* sink);
    static void Unregister(ShakeSink* sink);
};

}  // namespace bw
