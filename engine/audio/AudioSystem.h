#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Bus.h"
#include "engine/audio/EventInstance.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/Math.h"

namespace bw {

// The game's sound: events by path from the data file, their instances, buses and the listener. Main
// thread only. Owns every instance and its state; the backend (SDL mixer, or silent) only plays voices.
// Updated once a frame after the cameras, in real time, so fades run while the game is paused.
class AudioSystem {
public:
    // Replaces the backend (and drops every instance). Registers the frame hook on first use.
    static void Initialize(std::unique_ptr<AudioBackend> backend);
    // The SDL mixer when a device opens, otherwise (or headless) the silent backend.
    static void InitializeDefault(bool headless);
    static void Shutdown();
    static AudioBackend* Backend();
    static bool IsInitialized();

    // Loads assets/audio/events.json (or another bank); on failure the old bank stays.
    static bool LoadEvents(const std::string& path);
    static void SetBank(SoundBank bank);
    static const SoundBank& Bank();
    static bool HasEvent(std::string_view path);

    // An unknown event logs an error once and gives an empty instance.
    static EventInstance CreateInstance(std::string_view eventPath);
    // Plays the event once at a position and forgets it.
    static void PlayOneShot(std::string_view eventPath, Vector3 position = {});
    static Bus GetBus(std::string_view path);

    static void SetListener(Vector3 position, Quaternion rotation);
    static Vector3 ListenerPosition();
    // Pauses every sound (the app lost focus, the pause menu); instances keep their state.
    static void SetPaused(bool paused);
    static bool Paused();

    static void Update(float realDeltaTime);

    // What played, for tests and headless checks.
    struct InstanceInfo {
        std::uint32_t id = 0;
        std::string event;
        PlaybackState state = PlaybackState::Stopped;
        Vector3 position;
        float volume = 1;
        bool released = false;
        std::vector<std::pair<std::string, float>> parameters;
        VoiceParams voice;  // what the backend was last told
        bool hasVoice = false;
    };
    static std::vector<InstanceInfo> Instances();
    static std::size_t InstanceCount();
    // Every event started since the history was cleared, in order.
    static const std::vector<std::string>& StartedEvents();
    static void ClearHistory();

private:
    friend class EventInstance;
    friend class Bus;
    struct Impl;
    static Impl& Get();
};

}  // namespace bw
