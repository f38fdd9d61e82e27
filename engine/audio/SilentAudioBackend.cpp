/*
 * Tracks voices in a map by id and moves them on only when Update is called, with no audio thread
 * and no lock. Finished voices stay in the map until StopVoice, and an unknown id reads as
 * finished.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <cmath>

namespace bw {

std::uint32_t SilentAudioBackend::StartVoice(std::shared_ptr<const SampleBuffer> sample, bool loop,
                                             const VoiceParams& params) {
    Voice v;
    v.sample = std::move(sample);
    v.loop = loop;
    v.params = params;
    voices_[++next_] = std::move(v);
    return next_;
}

void SilentAudioBackend::SetVoice(std::uint32_t voice, const VoiceParams& params) {
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void SilentAudioBackend::StopVoice(std::uint32_t voice) {
    voices_.erase(voice);
}

bool SilentAudioBackend::VoiceFinished(std::uint32_t voice) const {
    const Voice* v = Find(voice);
    return !v || v->finished;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(std::uint32_t voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? nullptr : &it->second;
}

// Position is in seconds and scaled by pitch, so at pitch 2 a one-second sound ends after half a
// second.
void SilentAudioBackend::Update(float dt) {
    for (auto& [id, v] : voices_) {
        if (v.finished || v.params.paused) continue;
        const double length = v.sample ? v.sample->Length() : 0.0;
        v.position += static_cast<double>(dt) * v.params.pitch;
        if (v.position < length) continue;
        // A loop keeps its overshoot: 2.3 in a two-second sound becomes 0.3. A loop of no length
        // is held at 0 and never finishes.
        if (v.loop && length > 0)
            v.position = std::fmod(v.position, length);
        else if (!v.loop)
            v.finished = true;
        else
            v.position = 0;
    }
}

}  // namespace bw
