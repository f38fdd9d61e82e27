#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Reflect.h"

namespace bw {

enum class TimelineTrackType { Animation, Activation, Signal };

// A stretch of a track: on an animation track it plays `clip` (a clip of the asset, by name) from `clipIn`
// at `speed`; on an activation track the bound object is active while a clip covers the time.
struct TimelineClip {
    float start = 0;
    float duration = 1;
    std::string clip;
    float clipIn = 0;
    float speed = 1;
    void Reflect(FieldVisitor& v);
};

struct TimelineSignal {
    float time = 0;
    std::string name;
    void Reflect(FieldVisitor& v);
};

struct TimelineTrack {
    std::string name;  // what the player binds an object to
    TimelineTrackType type = TimelineTrackType::Signal;
    std::vector<TimelineClip> clips;
    std::vector<TimelineSignal> signals;
    void Reflect(FieldVisitor& v);
};

// Tracks over a fixed duration, played by a TimelinePlayer. Plain data: built from code or loaded.
struct TimelineAsset {
    std::string name;
    float duration = 1;
    std::vector<TimelineTrack> tracks;
    std::vector<AnimationClip> clips;

    void Reflect(FieldVisitor& v);
    const AnimationClip* FindClip(std::string_view clipName) const;

    TimelineTrack& Track(std::string trackName, TimelineTrackType type);
};

}  // namespace bw
