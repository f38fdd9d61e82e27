#pragma once
#include <map>

#include "engine/audio/AudioBackend.h"

namespace bw {

// For headless runs and tests: plays nothing but keeps every voice, its parameters and its play position
// in real time, so a voice ends when its sound would have.
class SilentAudioBackend : public AudioBackend {
public:
    struct Voice {
        std::shared_ptr<const SampleBuffer> sample;
        bool loop = false;
        VoiceParams params;
        double position = 0;  // seconds into the sample
        bool finished = false;
    };

    const char* Name() const override { return "silent"; }
    std::uint32_t StartVoice(std::shared_ptr<const SampleBuffer> sample, bool loop,
                             const VoiceParams& params) override;
    void SetVoice(std::uint32_t voice, const VoiceParams& params) override;
    void StopVoice(std::uint32_t voice) override;
    bool VoiceFinished(std::uint32_t voice) const override;
    void Update(float realDeltaTime) override;

    const std::map<std::uint32_t, Voice>& Voices() const { return voices_; }
    const Voice* Find(std::uint32_t voice) const;

private:
    std::map<std::uint32_t, Voice> voices_;
    std::uint32_t next_ = 0;
};

}  // namespace bw
