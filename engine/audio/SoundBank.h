#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Reflect.h"

namespace bw {

// A named value of an event instance that shapes its sound: volume and low-pass cutoff are set linearly
// between their values at 0 and at 1 (a cutoff of 0 means unfiltered).
struct SoundParameterDesc {
    std::string name;
    float defaultValue = 0;
    float volumeAt0 = 1, volumeAt1 = 1;
    float lowpassAt0 = 0, lowpassAt1 = 0;
    void Reflect(FieldVisitor& v);
};

// One sound event of the data file: which files it picks from, how loud, what pitch spread, on which bus,
// and whether it sits in the world (3D, fading with distance from the listener).
struct SoundEventDesc {
    std::string path;                // "event:/..."
    std::vector<std::string> files;  // relative to the data file; one is picked at each start
    std::string bus = "bus:/SFX";
    float volume = 1;
    float pitchMin = 1, pitchMax = 1;
    bool is3D = false;
    float minDistance = 1, maxDistance = 30;
    bool loop = false;
    float fadeOut = 0.2f;  // seconds, for a stop that allows fading
    std::vector<SoundParameterDesc> parameters;
    void Reflect(FieldVisitor& v);
};

// The sound events and buses of the game (assets/audio/events.json).
struct SoundBank {
    std::vector<std::string> buses;
    std::vector<SoundEventDesc> events;
    std::string directory;  // where the files are

    void Reflect(FieldVisitor& v);
    const SoundEventDesc* Find(std::string_view path) const;

    // Reads the JSON data file; logs every problem it finds. False (and `out` untouched) when the file
    // cannot be used.
    static bool Parse(const std::string& jsonText, const std::string& sourceName,
                      const std::string& directory, SoundBank& out);
    static bool LoadFile(const std::string& path, SoundBank& out);
};

}  // namespace bw
