#pragma once
#include <string>

#include "engine/audio/EventInstance.h"

namespace bw {

// A handle to a mixing bus ("bus:/" is the master, "bus:/SFX" and "bus:/Music" sit under it). An empty
// handle (from an unknown path) does nothing.
class Bus {
public:
    Bus() = default;
    bool IsValid() const { return index_ >= 0; }
    explicit operator bool() const { return IsValid(); }

    void SetVolume(float volume);
    float Volume() const;
    void SetPaused(bool paused);
    bool Paused() const;
    void StopAllEvents(StopMode mode);
    std::string Path() const;

private:
    friend class AudioSystem;
    explicit Bus(int index) : index_(index) {}
    int index_ = -1;
};

}  // namespace bw
