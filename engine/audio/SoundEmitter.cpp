/*
 * Keeps at most one event instance and moves it with its object. Play creates the instance when
 * there is no valid one and later calls reuse it; Free gives it up.
 */
#include "engine/audio/SoundEmitter.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace bw {

BW_COMPONENT(SoundEmitter);

void SoundEmitter::Reflect(FieldVisitor& v) {
    Field(v, "event", eventPath_);
    Field(v, "playOnStart", playOnStart_);
}

void SoundEmitter::Start() {
    if (playOnStart_) Play();
}

void SoundEmitter::SetEventPath(std::string path) {
    // The old instance is bound to the old event, so it must go before the next Play.
    Free(StopMode::AllowFadeOut);
    eventPath_ = std::move(path);
}

void SoundEmitter::Play() {
    if (!instance_.IsValid()) instance_ = AudioSystem::CreateInstance(eventPath_);
    if (!instance_) return;
    // Placed before starting, so the sound does not begin at an outdated position.
    instance_.SetPosition(transform()->Position());
    instance_.Start();
}

void SoundEmitter::Stop(StopMode mode) {
    if (instance_.IsValid()) instance_.Stop(mode);
}

bool SoundEmitter::IsPlaying() const {
    return instance_.IsValid() && instance_.State() != PlaybackState::Stopped;
}

void SoundEmitter::LateUpdate() {
    if (instance_.IsValid()) instance_.SetPosition(transform()->Position());
}

void SoundEmitter::Free(StopMode mode) {
    if (!instance_.IsValid()) return;
    instance_.Stop(mode);
    instance_.Release();
    // Release lets the fade finish; clearing the handle makes the next Play create a new instance.
    instance_ = {};
}

// Keeps the instance, unlike OnDestroy, so a later Play can start it again.
void SoundEmitter::OnDisable() {
    Stop();
}

void SoundEmitter::OnDestroy() {
    Free(StopMode::AllowFadeOut);
}

}  // namespace bw
