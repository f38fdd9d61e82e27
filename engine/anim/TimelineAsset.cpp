/*
 * Maps timeline data to named fields, finds its clips by name and adds tracks from code.
 */
#include "engine/anim/TimelineAsset.h"

namespace bw {

void TimelineClip::Reflect(FieldVisitor& v) {
    Field(v, "start", start);
    Field(v, "duration", duration);
    Field(v, "clip", clip);
    Field(v, "clipIn", clipIn);
    Field(v, "speed", speed);
}

void TimelineSignal::Reflect(FieldVisitor& v) {
    Field(v, "time", time);
    Field(v, "name", name);
}

void TimelineTrack::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "type", type);
    Field(v, "clips", clips);
    Field(v, "signals", signals);
}

void TimelineAsset::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "duration", duration);
    Field(v, "tracks", tracks);
    Field(v, "clips", clips);
}

// The first clip of that name wins and null means none. The pointer goes into clips, so changing
// that vector can invalidate it.
const AnimationClip* TimelineAsset::FindClip(std::string_view clipName) const {
    for (const AnimationClip& c : clips)
        if (c.name == clipName) return &c;
    return nullptr;
}

// The reference lasts only until tracks grows again, so add a track's clips and signals before
// creating the next track.
TimelineTrack& TimelineAsset::Track(std::string trackName, TimelineTrackType type) {
    TimelineTrack t;
    t.name = std::move(trackName);
    t.type = type;
    tracks.push_back(std::move(t));
    return tracks.back();
}

}  // namespace bw
