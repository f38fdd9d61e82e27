#pragma once
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/core/Component.h"
#include "engine/core/Singleton.h"

namespace Brackwater::Managers {

// The game's sound service, kept across scene loads. For now: the instances and emitters other parts
// create through it, and the clean-up that silences them when the game reloads; music, muffling and
// one-shots join with the audio settings.
class AudioManager : public bw::Component, public bw::Singleton<AudioManager> {
public:
    void Awake() override { CreateSingleton(true); }

    // An instance the caller starts and controls; remembered for CleanUp.
    bw::EventInstance CreateInstance(const std::string& eventReference);
    // Sets the emitter part of `carrier` to the event and remembers it for CleanUp; null without one.
    bw::SoundEmitter* InitializeEventEmitter(const std::string& eventReference, bw::GameObject* carrier);
    // Stops at once and releases every remembered instance, and stops every emitter that still exists.
    // The music is not touched.
    void CleanUp();

private:
    std::vector<bw::EventInstance> eventInstances_;
    std::vector<bw::Ref<bw::SoundEmitter>> eventEmitters_;
};

}  // namespace Brackwater::Managers
