/*
 * Plays voices by adding them into the buffer that SDL's audio thread asks for. The public calls
 * only edit the voice list under the device lock, and Callback hands each buffer to Mix, which
 * reads that list and moves every voice on. A voice that ends is marked finished but stays in the
 * list until StopVoice removes it, so the owner has to poll VoiceFinished and then stop it.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

namespace bw {

SdlAudioBackend::~SdlAudioBackend() {
    // The device closes first because its callback uses voices_ and must not run while the members
    // go away.
    if (device_) SDL_CloseAudioDevice(device_);
    // Audio that was already running before Open belongs to someone else and stays up.
    if (!ownsSubsystem_) return;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // SDL keeps process-wide helpers (its D-Bus link for thread priorities) until SDL_Quit: when nothing
    // else of SDL is running, let them go too.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlAudioBackend::Open() {
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Error(std::string("Audio: SDL audio could not start: ") + SDL_GetError());
            return false;
        }
        ownsSubsystem_ = true;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioBackend::Callback;
    want.userdata = this;
    // Only the frequency may differ from the request, so Callback can rely on stereo float while
    // rate_ takes what the device really runs at.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        Log::Warning(std::string("Audio: no audio device could be opened: ") + SDL_GetError());
        return false;
    }
    rate_ = have.freq;
    // SDL opens devices paused; the callback starts here, after rate_ is set.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioBackend::Callback(void* self, Uint8* stream, int len) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    // A frame is one left and one right float, 8 bytes: 8192 bytes are 1024 frames.
    const int frames = len / static_cast<int>(2 * sizeof(float));
    // Mix adds to what is there, so the buffer has to start at zero.
    std::fill(out, out + frames * 2, 0.0f);
    backend->Mix(out, frames);
}

void SdlAudioBackend::Mix(float* out, int frames) {
    for (Voice& v : voices_) {
        if (v.finished || !v.sample || v.sample->samples.empty()) {
            // A looping voice without samples never finishes; it stays until StopVoice.
            if (!v.loop) v.finished = true;
            continue;
        }
        const auto& src = v.sample->samples;
        const double n = static_cast<double>(src.size());
        // Equal-power pan; paused voices glide to silence and keep their place.
        const float angle = (Mathf::Clamp(v.params.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * Mathf::PI;
        const float gain = v.params.paused ? 0.0f : v.params.gain;
        // Pan -1 gives angle 0, so left 1 and right 0; pan 0 gives a quarter of PI and about 0.707
        // on both sides.
        const float targetL = gain * std::cos(angle), targetR = gain * std::sin(angle);
        // The first buffer starts at the target gain, since a ramp up from zero would soften the
        // attack.
        if (!v.started) {
            v.gainL = targetL;
            v.gainR = targetR;
            v.started = true;
        }
        const float stepL = (targetL - v.gainL) / static_cast<float>(frames);
        const float stepR = (targetR - v.gainR) / static_cast<float>(frames);
        // Source samples per output frame: a 22050 Hz sound at pitch 1 on a 48000 Hz device moves
        // about 0.46.
        const double step = static_cast<double>(v.params.pitch) * v.sample->rate / rate_;
        // One-pole low-pass weight; 1 lets the signal through unchanged, and 1000 Hz at 48000
        // gives about 0.12.
        const float alpha =
            v.params.lowpassHz > 0
                ? 1.0f - std::exp(-2.0f * Mathf::PI * v.params.lowpassHz / static_cast<float>(rate_))
                : 1.0f;
        for (int i = 0; i < frames; ++i) {
            v.gainL += stepL;
            v.gainR += stepR;
            if (v.params.paused) continue;
            if (v.position >= n) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                // The overshoot is kept so the loop stays in time: 100.4 in a sound of 100 samples
                // goes on at 0.4.
                v.position = std::fmod(v.position, n);
            }
            const auto i0 = static_cast<std::size_t>(v.position);
            // The last sample blends into the first when looping and into itself otherwise, so the
            // read never passes the end.
            const std::size_t i1 = i0 + 1 < src.size() ? i0 + 1 : (v.loop ? 0 : i0);
            const float frac = static_cast<float>(v.position - static_cast<double>(i0));
            float s = src[i0] + (src[i1] - src[i0]) * frac;
            v.filter += alpha * (s - v.filter);
            s = v.filter;
            out[2 * i] += s * v.gainL;
            out[2 * i + 1] += s * v.gainR;
            v.position += step;
        }
    }
}

// Call with the device lock held; the pointer is good only until voices_ changes.
SdlAudioBackend::Voice* SdlAudioBackend::Find(std::uint32_t id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

// Fills the voice before taking the lock, so the audio thread waits only for the insertion. Ids
// count up from 1.
std::uint32_t SdlAudioBackend::StartVoice(std::shared_ptr<const SampleBuffer> sample, bool loop,
                                          const VoiceParams& params) {
    Voice v;
    v.sample = std::move(sample);
    v.loop = loop;
    v.params = params;
    SDL_LockAudioDevice(device_);
    v.id = ++next_;
    voices_.push_back(std::move(v));
    std::uint32_t id = next_;
    SDL_UnlockAudioDevice(device_);
    return id;
}

void SdlAudioBackend::SetVoice(std::uint32_t voice, const VoiceParams& params) {
    SDL_LockAudioDevice(device_);
    if (Voice* v = Find(voice)) v->params = params;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioBackend::StopVoice(std::uint32_t voice) {
    SDL_LockAudioDevice(device_);
    voices_.erase(
        std::remove_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; }),
        voices_.end());
    SDL_UnlockAudioDevice(device_);
}

// An unknown or already stopped voice counts as finished.
bool SdlAudioBackend::VoiceFinished(std::uint32_t voice) const {
    auto* self = const_cast<SdlAudioBackend*>(this);
    SDL_LockAudioDevice(device_);
    const Voice* v = self->Find(voice);
    bool finished = !v || v->finished;
    SDL_UnlockAudioDevice(device_);
    return finished;
}

}  // namespace bw
