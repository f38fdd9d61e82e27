#include "game/core/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"

namespace Brackwater::Managers {

BW_COMPONENT_NAMED(Brackwater::Managers::AudioManager, AudioManager);

void AudioManager::Reflect(bw::FieldVisitor& v) {
    bw::ReferenceField(v, "primaryMusicTrack", primaryMusicTrack, bw::ReferenceKind::SoundEvent);
}

void AudioManager::Start() {
    if (Instance() != this) return;
    StartMusic();
}

void AudioManager::StartMusic() {
    if (!bw::AudioSystem::IsInitialized()) return;  // tools and tests without sound
    if (primaryMusicTrack.empty()) {
        bw::Log::Warning("AudioManager: '" + gameObject()->Name() + "' has no music track; no music plays");
        return;
    }
    musicEventInstance_ = bw::AudioSystem::CreateInstance(primaryMusicTrack);
    musicEventInstance_.Start();
}

void AudioManager::Update() {
    // Real time, so the muffle follows an overlay that paused the game.
    if (currentMusicMuffle_ != targetMusicMuffle_) {
        currentMusicMuffle_ =
            bw::Mathf::MoveTowards(currentMusicMuffle_, targetMusicMuffle_, bw::Time::UnscaledDeltaTime());
        musicEventInstance_.SetParameter(kMusicMuffleParameter, currentMusicMuffle_);
    }
    ForgetDeadEntries();
}

void AudioManager::OnDestroy() {
    if (Instance() != this) return;
    musicEventInstance_.Stop(bw::StopMode::Immediate);
    musicEventInstance_.Release();
}

void AudioManager::AddMuffler(const void* owner) {
    if (musicMufflers_.Add(owner)) targetMusicMuffle_ = 1;
}

void AudioManager::RemoveMuffler(const void* owner) {
    if (musicMufflers_.Remove(owner) && musicMufflers_.Empty()) targetMusicMuffle_ = 0;
}

void AudioManager::SetParameter(const std::string& parameter, float value) {
    musicEventInstance_.SetParameter(parameter, value);
}

void AudioManager::PlayOneShot(const std::string& sound, bw::Vector3 worldPosition) {
    // An empty reference is an object set up without that sound, not a fault.
    if (sound.empty() || !bw::AudioSystem::IsInitialized()) return;
    bw::AudioSystem::PlayOneShot(sound, worldPosition);
}

bw::EventInstance AudioManager::CreateInstance(const std::string& eventReference, const bw::Object* owner) {
    bw::EventInstance instance = bw::AudioSystem::CreateInstance(eventReference);
    if (!instance) return instance;  // unknown event: logged once by the audio system, nothing to track
    TrackedInstance tracked;
    tracked.instance = instance;
    if (owner) {
        tracked.owner = bw::Ref<bw::Object>::FromId(owner->Id());
        tracked.hasOwner = true;
    }
    eventInstances_.push_back(tracked);
    return instance;
}

bw::SoundEmitter* AudioManager::InitializeEventEmitter(const std::string& eventReference,
                                                       bw::GameObject* carrier) {
    auto* emitter = carrier ? carrier->GetComponent<bw::SoundEmitter>() : nullptr;
    if (!emitter) {
        bw::Log::Error("AudioManager: '" + (carrier ? carrier->Name() : std::string("(none)")) +
                       "' has no sound emitter for " + eventReference);
        return nullptr;
    }
    emitter->SetEventPath(eventReference);
    eventEmitters_.emplace_back(emitter);
    return emitter;
}

void AudioManager::ForgetDeadEntries() {
    // An instance outliving its owner would play on into the next scene.
    for (TrackedInstance& t : eventInstances_) {
        if (t.hasOwner && !t.owner.Get() && t.instance) {
            t.instance.Stop(bw::StopMode::Immediate);
            t.instance.Release();
        }
    }
    std::erase_if(eventInstances_, [](const TrackedInstance& t) { return !t.instance.IsValid(); });
    std::erase_if(eventEmitters_, [](const bw::Ref<bw::SoundEmitter>& e) { return !e.Get(); });
}

void AudioManager::CleanUp() {
    // What belonged to the level being left is silenced once and forgotten, so a later clean-up never
    // touches a released instance or a destroyed emitter again.
    for (TrackedInstance& t : eventInstances_) {
        if (!t.instance) continue;
        t.instance.Stop(bw::StopMode::Immediate);
        t.instance.Release();
    }
    eventInstances_.clear();
    for (auto& e : eventEmitters_)
        if (bw::SoundEmitter* emitter = e.Get()) emitter->Stop(bw::StopMode::Immediate);
    eventEmitters_.clear();
}

}  // namespace Brackwater::Managers
