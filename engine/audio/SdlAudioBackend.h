#pragma once
#include <SDL.h>

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace bw {

// Mixes voices into an SDL2 audio device (stereo float) on SDL's audio thread. Parameters change under the
// device lock; gains glide over one buffer so changes do not click.
class SdlAudioBackend : public AudioBackend {
public:
    ~SdlAudioBackend() override;
    // False (with an error) when no device could be opened.
    bool Open();
    int DeviceRate() const { return rate_; }

    const char* Name() const override { return "sdl"; }
    std::uint32_t StartVoice(std::shared_ptr<const SampleBuffer> sample, bool loop,
                             const VoiceParams& params) override;
    void SetVoice(std::uint32_t voice, const VoiceParams& params) override;
    void StopVoice(std::uint32_t voice) override;
    bool VoiceFinished(std::uint32_t voice) const override;

private:
    struct Voice {
        std::uint32_t id = 0;
        std::shared_ptr<const SampleBuffer> sample;
        bool loop = false;
        VoiceParams params;
        double position = 0;  // in source samples
        float gainL = 0, gainR = 0;
        float filter = 0;
        bool finished = false;
        bool started = false;
    };
    static void Callback(void* self, Uint8* stream, int len);
    void Mix(float* out, int frames);
    Voice* Find(std::uint32_t id);

    SDL_AudioDeviceID device_ = 0;
    int rate_ = 48000;
    std::vector<Voice> voices_;
    std::uint32_t next_ = 0;
    bool ownsSubsystem_ = false;
};

}  // namespace bw
