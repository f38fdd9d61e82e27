/*
 * Turns a WAV file into mono float samples through SDL's loader and converter, keeping the file's
 * own rate so that resampling is left to playback.
 */
#include "engine/audio/SampleBuffer.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"

namespace bw {

std::shared_ptr<const SampleBuffer> SampleBuffer::LoadWav(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &length)) {
        Log::Error("Sound file '" + path + "' could not be read: " + SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, spec.freq) < 0) {
        Log::Error("Sound file '" + path + "' has a format that cannot be converted: " + SDL_GetError());
        SDL_FreeWAV(data);
        return nullptr;
    }
    // SDL converts in place and may need more room than the input on the way, so the buffer is
    // scaled by len_mult: 1000 bytes with a multiplier of 2 get 2000.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
    std::memcpy(work.data(), data, length);
    SDL_FreeWAV(data);
    cvt.len = static_cast<int>(length);
    cvt.buf = work.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Error("Sound file '" + path + "' could not be converted: " + SDL_GetError());
        return nullptr;
    }
    auto out = std::make_shared<SampleBuffer>();
    out->rate = spec.freq;
    out->path = path;
    // len_cvt is only meaningful after a conversion; otherwise the loaded length stands. 4000
    // bytes give 1000 samples.
    const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
    out->samples.resize(static_cast<std::size_t>(bytes) / sizeof(float));
    std::memcpy(out->samples.data(), work.data(), out->samples.size() * sizeof(float));
    return out;
}

std::shared_ptr<const SampleBuffer> SampleBuffer::Silence() {
    // Built on first use and shared by every caller.
    static const auto silence = std::make_shared<const SampleBuffer>();
    return silence;
}

}  // namespace bw
