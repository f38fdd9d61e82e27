#pragma once
#include <vector>

#include "engine/core/Component.h"

namespace bw {

// A source of camera shakes. GenerateImpulse starts a shake that decays over `duration`; every brain adds
// the sum of all running shakes to its camera's position (and a little roll), after blending, so shakes
// never feed back into the blend.
class CameraImpulse : public Component {
public:
    Vector3 amplitude{0.3f, 0.3f, 0.1f};  // metres at force 1
    float duration = 0.3f;                // seconds
    float frequency = 18.0f;              // oscillations per second
    float rollDegrees = 1.5f;             // at force 1

    void Reflect(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    void GenerateImpulse(float force = 1.0f);
    bool IsShaking() const { return !shakes_.empty(); }

    struct Offset {
        Vector3 position;
        float roll = 0;
    };
    // Advances every source's shakes by dt and returns their summed offset.
    static Offset Advance(float deltaTime);

private:
    struct Shake {
        float force, age, phase;
    };
    std::vector<Shake> shakes_;
    int generated_ = 0;
};

}  // namespace bw
