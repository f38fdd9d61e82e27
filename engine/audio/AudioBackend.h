#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/SampleBuffer.h"

namespace bw {

// What the mixer needs of one playing sound this frame.
struct VoiceParams {
    float gain = 1;
    float pan = 0;        // -1 left .. 1 right
    float pitch = 1;      // playback rate
    float lowpassHz = 0;  // 0: no filter
    bool paused = false;
};

// Plays voices. The audio system owns every instance and its state on the main thread and tells the
// backend each frame what to play; the backend only mixes (or, without sound, keeps time).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // A new voice id (never 0).
    virtual std::uint32_t StartVoice(std::shared_ptr<const SampleBuffer> sample, bool loop,
                                     const VoiceParams& params) = 0;
    virtual void SetVoice(std::uint32_t voice, const VoiceParams& params) = 0;
    virtual void StopVoice(std::uint32_t voice) = 0;
    // True once a voice that does not loop has played to its end (and for ids it does not know).
    virtual bool VoiceFinished(std::uint32_t voice) const = 0;
    // Once a frame, with the frame's real time.
    virtual void Update(float realDeltaTime) {}
};

}  // namespace bw
