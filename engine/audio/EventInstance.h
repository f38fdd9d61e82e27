#pragma once
#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"

namespace bw {

enum class StopMode { AllowFadeOut, Immediate };
enum class PlaybackState { Stopped, Playing, Stopping };

// A handle to one playing (or ready) copy of a sound event, made by AudioSystem::CreateInstance. An empty
// handle (from an unknown event) does nothing; a handle whose instance was released and has ended logs an
// error when used.
class EventInstance {
public:
    EventInstance() = default;

    bool IsValid() const;
    explicit operator bool() const { return IsValid(); }

    void Start();
    void Stop(StopMode mode = StopMode::AllowFadeOut);
    // Frees the instance once it has stopped (at once when it is not playing).
    void Release();
    void SetParameter(std::string_view name, float value);
    float GetParameter(std::string_view name) const;
    void SetPosition(Vector3 worldPosition);
    void SetVolume(float volume);
    void SetPaused(bool paused);
    PlaybackState State() const;

    std::uint32_t Id() const { return id_; }
    bool operator==(const EventInstance&) const = default;

private:
    friend class AudioSystem;
    friend class Bus;
    EventInstance(std::uint32_t id, std::uint32_t generation) : id_(id), generation_(generation) {}
    std::uint32_t id_ = 0;
    std::uint32_t generation_ = 0;
};

}  // namespace bw
