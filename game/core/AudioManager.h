#pragma once
#include <string>
#include <vector>

#include "engine/audio/EventInstance.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/OwnerSet.h"
#include "engine/core/Singleton.h"

namespace Brackwater::Managers {

// The game's sound service, kept across scene loads: the music with its owner-keyed muffle, one-shots at
// world positions, and the instances and emitters other parts create through it so a reload can silence
// them.
class AudioManager : public bw::Component, public bw::Singleton<AudioManager> {
public:
    static constexpr const char* kMusicMuffleParameter = "music_muffle";

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override { CreateSingleton(true); }
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartMusic();
    // Each owner counts once; the music eases to muffled while any is registered, in real time.
    void AddMuffler(const bw::Object* owner);
    void RemoveMuffler(const bw::Object* owner);
    void SetParameter(const std::string& parameter, float value);
    void PlayOneShot(const std::string& sound, bw::Vector3 worldPosition);

    // An instance the caller starts and controls. With an owner, the instance is stopped and released
    // as soon as the owner is destroyed, so it cannot play on into the next scene.
    bw::EventInstance CreateInstance(const std::string& eventReference, const bw::Object* owner = nullptr);
    // Sets the emitter part of `carrier` to the event and remembers it for CleanUp; null without one.
    bw::SoundEmitter* InitializeEventEmitter(const std::string& eventReference, bw::GameObject* carrier);
    // Stops at once and releases every remembered instance, and stops every emitter that still exists.
    // The music is not touched.
    void CleanUp();

    std::string primaryMusicTrack;

    bw::EventInstance MusicEventInstance() const { return musicEventInstance_; }
    float TargetMusicMuffle() const { return targetMusicMuffle_; }
    float CurrentMusicMuffle() const { return currentMusicMuffle_; }
    std::size_t MufflerCount() const { return musicMufflers_.Count(); }
    std::size_t TrackedInstanceCount() const { return eventInstances_.size(); }
    std::size_t TrackedEmitterCount() const { return eventEmitters_.size(); }

private:
    struct TrackedInstance {
        bw::EventInstance instance;
        bw::Ref<bw::Object> owner;
        bool hasOwner = false;
    };
    void ForgetDeadEntries();

    std::vector<TrackedInstance> eventInstances_;
    std::vector<bw::Ref<bw::SoundEmitter>> eventEmitters_;
    bw::EventInstance musicEventInstance_;
    float targetMusicMuffle_ = 0;
    float currentMusicMuffle_ = 0;
    bw::OwnerSet musicMufflers_;
    bw::Subscription mufflersChanged_ = musicMufflers_.OnStateChanged.Subscribe(
        [this](bool muffled) { targetMusicMuffle_ = muffled ? 1 : 0; });
};

}  // namespace Brackwater::Managers
