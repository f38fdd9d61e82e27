#include "game/core/AudioManager.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Brackwater::Managers {

BW_COMPONENT_NAMED(Brackwater::Managers::AudioManager, AudioManager);

bw::EventInstance AudioManager::CreateInstance(const std::string& eventReference) {
    bw::EventInstance instance = bw::AudioSystem::CreateInstance(eventReference);
    eventInstances_.push_back(instance);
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

void AudioManager::CleanUp() {
    // What belonged to the level being left is silenced once and forgotten, so a later clean-up never
    // touches a released instance or a destroyed emitter again.
    for (bw::EventInstance& i : eventInstances_) {
        i.Stop(bw::StopMode::Immediate);
        i.Release();
    }
    eventInstances_.clear();
    for (auto& e : eventEmitters_)
        if (bw::SoundEmitter* emitter = e.Get()) emitter->Stop(bw::StopMode::Immediate);
    eventEmitters_.clear();
}

}  // namespace Brackwater::Managers
