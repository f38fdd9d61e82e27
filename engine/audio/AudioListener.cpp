/*
 * Copies its object's position and rotation to the audio system, on enabling and each late update.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace bw {

BW_COMPONENT(AudioListener);

void AudioListener::LateUpdate() {
    AudioSystem::SetListener(transform()->Position(), transform()->Rotation());
}

}  // namespace bw
