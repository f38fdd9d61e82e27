/*
 * Holds the running shakes of each source and turns them into one camera offset. GenerateImpulse
 * queues a shake, and each Advance call ages the shakes of all enabled sources, sums their sine
 * waves and drops the finished ones. Disabling a source ends its shakes at once.
 */
#include "engine/render/CameraImpulse.h"

#include <algorithm>
#include <cmath>

#include "engine/render/EnabledSet.h"

namespace bw {

BW_COMPONENT(CameraImpulse);

void CameraImpulse::Reflect(FieldVisitor& v) {
    Field(v, "amplitude", amplitude);
    Field(v, "duration", duration);
    Field(v, "frequency", frequency);
    Field(v, "rollDegrees", rollDegrees);
}

void CameraImpulse::OnEnable() {
    EnabledSet<CameraImpulse>::Add(this);
}
void CameraImpulse::OnDisable() {
    EnabledSet<CameraImpulse>::Remove(this);
    shakes_.clear();
}

void CameraImpulse::GenerateImpulse(float force) {
    if (!IsActiveAndEnabled() || duration <= 0 || force <= 0) return;
    // Each shake starts at a different phase so repeated hits do not look identical, yet stay repeatable.
    shakes_.push_back({force, 0.0f, static_cast<float>(generated_++) * 1.7f});
}

CameraImpulse::Offset CameraImpulse::Advance(float dt) {
    Offset sum;
    for (CameraImpulse* src : EnabledSet<CameraImpulse>::All()) {
        for (Shake& s : src->shakes_) {
            s.age += dt;
            // Squaring the remaining share makes the shake fade out smoothly: halfway through, 0.5
            // squared leaves a quarter of the force.
            float left = std::max(0.0f, 1.0f - s.age / src->duration);
            float env = left * left * s.force;
            float w = 2.0f * Mathf::PI * src->frequency * s.age + s.phase;
            // The axes use different frequency factors and phase offsets, so the motion does not
            // run along a straight line.
            sum.position +=
                Vector3{src->amplitude.x * std::sin(w), src->amplitude.y * std::sin(w * 1.31f + 1.0f),
                        src->amplitude.z * std::sin(w * 0.77f + 2.0f)} *
                env;
            sum.roll += src->rollDegrees * std::sin(w * 0.9f + 0.5f) * env;
        }
        auto& v = src->shakes_;
        v.erase(std::remove_if(v.begin(), v.end(), [src](const Shake& s) { return s.age >= src->duration; }),
                v.end());
    }
    return sum;
}

}  // namespace bw
