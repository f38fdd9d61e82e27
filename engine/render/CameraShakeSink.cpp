/*
 * Turns a shake request into an impulse on the main camera, using only the velocity's length as
 * the force. A duration of zero or less keeps the source's current one, and a zero velocity starts
 * no shake.
 */
#include "engine/render/CameraShakeSink.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraImpulse.h"

namespace bw {

void CameraShakeSink::AddImpulse(Vector3 velocity, float duration) {
    Camera* cam = Camera::Main();
    if (!cam) {
        Log::ErrorOnce("shake-no-camera", "A camera shake was played but there is no main camera");
        return;
    }
    CameraImpulse* impulse = cam->GetComponent<CameraImpulse>();
    if (!impulse) impulse = cam->gameObject()->AddComponent<CameraImpulse>();
    if (duration > 0) impulse->duration = duration;
    impulse->GenerateImpulse(velocity.Magnitude());
}

}  // namespace bw
