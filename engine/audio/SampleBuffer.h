#pragma once
#include <memory>
#include <string>
#include <vector>

namespace bw {

// A decoded sound: mono float samples at the file's rate. Shared read-only between voices.
struct SampleBuffer {
    std::vector<float> samples;
    int rate = 22050;
    std::string path;
    float Length() const {
        return rate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(rate) : 0;
    }

    // A WAV file (PCM or IMA ADPCM, any channel count) mixed down to mono; null with an error when it cannot
    // be read.
    static std::shared_ptr<const SampleBuffer> LoadWav(const std::string& path);
    // What a missing file plays: nothing, for no time.
    static std::shared_ptr<const SampleBuffer> Silence();
};

}  // namespace bw
