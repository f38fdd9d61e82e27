/*
 * Reads the sound event data file into a bank and checks it before anyone can use it. LoadFile
 * fetches the text and Parse builds a local bank, passing each event through ReadEvent and then
 * checking it against the buses and the events already accepted. Most problems are logged and
 * remembered instead of ending the read, so one run reports many mistakes. A single bad entry
 * still rejects the whole bank.
 */
#include "engine/audio/SoundBank.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/GivenFile.h"
#include "engine/core/Log.h"
#include "engine/data/AssetDatabase.h"

namespace bw {

void SoundParameterDesc::Reflect(FieldVisitor& v) {
    Field(v, "name", name);
    Field(v, "defaultValue", defaultValue);
    Field(v, "volumeAt0", volumeAt0);
    Field(v, "volumeAt1", volumeAt1);
    Field(v, "lowpassAt0", lowpassAt0);
    Field(v, "lowpassAt1", lowpassAt1);
}

// These names repeat the JSON keys that ReadEvent reads by hand, so a new field has to be added in
// both places.
void SoundEventDesc::Reflect(FieldVisitor& v) {
    Field(v, "path", path);
    Field(v, "files", files);
    Field(v, "bus", bus);
    Field(v, "volume", volume);
    Field(v, "pitchMin", pitchMin);
    Field(v, "pitchMax", pitchMax);
    Field(v, "is3D", is3D);
    Field(v, "minDistance", minDistance);
    Field(v, "maxDistance", maxDistance);
    Field(v, "loop", loop);
    Field(v, "fadeOut", fadeOut);
    Field(v, "parameters", parameters);
}

void SoundBank::Reflect(FieldVisitor& v) {
    Field(v, "buses", buses);
    Field(v, "events", events);
}

// Linear search by exact path; null when there is none. The pointer leads into events and is lost
// when that list changes.
const SoundEventDesc* SoundBank::Find(std::string_view path) const {
    for (const SoundEventDesc& e : events)
        if (e.path == path) return &e;
    return nullptr;
}

namespace {

// A missing key is fine and leaves the default in `out`; only a value of the wrong type fails.
template <typename T>
bool Read(const nlohmann::json& j, const char* key, T& out, const std::string& where) {
    if (!j.contains(key)) return true;
    try {
        out = j.at(key).get<T>();
        return true;
    } catch (const nlohmann::json::exception&) {
        Log::Error(where + ": field '" + key + "' has the wrong type");
        return false;
    }
}

// Fills `e` from one JSON object and returns false if anything in it was wrong. Without a path it
// stops at once, since later messages name the event by it.
bool ReadEvent(const nlohmann::json& j, const std::string& source, SoundEventDesc& e) {
    if (!j.is_object() || !j.contains("path") || !j["path"].is_string()) {
        Log::Error(source + ": an event without a path");
        return false;
    }
    e.path = j["path"].get<std::string>();
    const std::string where = source + ", " + e.path;
    // rfind from position 0 can only match at the start, which makes it a prefix test.
    bool ok = e.path.rfind("event:/", 0) == 0;
    if (!ok) Log::Error(where + ": an event path must start with 'event:/'");
    // Read stands left of && so that it runs even after an earlier failure; the other way round,
    // the first error would hide the rest.
    ok = Read(j, "files", e.files, where) && ok;
    ok = Read(j, "bus", e.bus, where) && ok;
    ok = Read(j, "volume", e.volume, where) && ok;
    ok = Read(j, "pitchMin", e.pitchMin, where) && ok;
    ok = Read(j, "pitchMax", e.pitchMax, where) && ok;
    ok = Read(j, "is3D", e.is3D, where) && ok;
    ok = Read(j, "minDistance", e.minDistance, where) && ok;
    ok = Read(j, "maxDistance", e.maxDistance, where) && ok;
    ok = Read(j, "loop", e.loop, where) && ok;
    ok = Read(j, "fadeOut", e.fadeOut, where) && ok;
    if (j.contains("parameters")) {
        if (!j["parameters"].is_array()) {
            Log::Error(where + ": 'parameters' must be a list");
            return false;
        }
        for (const auto& pj : j["parameters"]) {
            SoundParameterDesc p;
            // Read accepts a missing name, so the empty check is what catches it. The entry is
            // skipped, but the event still fails.
            if (!pj.is_object() || !Read(pj, "name", p.name, where) || p.name.empty()) {
                Log::Error(where + ": a parameter without a name");
                ok = false;
                continue;
            }
            ok = Read(pj, "defaultValue", p.defaultValue, where) && ok;
            ok = Read(pj, "volumeAt0", p.volumeAt0, where) && ok;
            ok = Read(pj, "volumeAt1", p.volumeAt1, where) && ok;
            ok = Read(pj, "lowpassAt0", p.lowpassAt0, where) && ok;
            ok = Read(pj, "lowpassAt1", p.lowpassAt1, where) && ok;
            e.parameters.push_back(p);
        }
    }
    if (e.files.empty()) {
        Log::Error(where + ": no sound files");
        ok = false;
    }
    for (const std::string& file : e.files) {
        // The same rule as every asset path: a sound file never comes from outside the assets.
        std::string error;
        if (!AssetDatabase::ValidPath(file, error)) {
            Log::Error(where + ": " + error);
            ok = false;
        }
    }
    // Equal pitch limits are allowed and give a fixed pitch; 1.1 to 0.9 is refused.
    if (e.volume < 0 || e.pitchMin <= 0 || e.pitchMax < e.pitchMin) {
        Log::Error(where + ": volume must be zero or more and the pitch range positive and in order");
        ok = false;
    }
    // Defaults count too: a 3D event that sets only minDistance to 40 fails, because maxDistance
    // is still 30. Events that are not 3D skip this check.
    if (e.is3D && !(e.minDistance >= 0 && e.maxDistance > e.minDistance)) {
        Log::Error(where + ": maxDistance must be greater than minDistance");
        ok = false;
    }
    return ok;
}

}  // namespace

bool SoundBank::Parse(const std::string& text, const std::string& source, const std::string& directory,
                      SoundBank& out) {
    // The false turns exceptions off; broken text comes back as a discarded value instead.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::Error(source + ": not a JSON object");
        return false;
    }
    // Work goes into a local bank so that `out` keeps its old content on any failure.
    SoundBank bank;
    bank.directory = directory;
    // Buses come before events because each event's bus is looked up in this list.
    bool ok = Read(j, "buses", bank.buses, source);
    for (const std::string& b : bank.buses) {
        if (b.rfind("bus:/", 0) != 0) {
            Log::Error(source + ": bus '" + b + "' must start with 'bus:/'");
            ok = false;
        }
    }
    if (!j.contains("events") || !j["events"].is_array()) {
        Log::Error(source + ": 'events' must be a list");
        return false;
    }
    for (const auto& ej : j["events"]) {
        SoundEventDesc e;
        if (!ReadEvent(ej, source, e)) {
            ok = false;
            continue;
        }
        if (bank.Find(e.path)) {
            Log::Error(source + ": event '" + e.path + "' is defined twice");
            ok = false;
            continue;
        }
        // The master bus needs no entry in the list, but the default does: an event without a bus
        // fails unless "bus:/SFX" is listed.
        bool busKnown = e.bus == "bus:/";
        for (const std::string& b : bank.buses) busKnown = busKnown || b == e.bus;
        if (!busKnown) {
            Log::Error(source + ", " + e.path + ": unknown bus '" + e.bus + "'");
            ok = false;
            continue;
        }
        bank.events.push_back(std::move(e));
    }
    if (!ok) return false;
    out = std::move(bank);
    return true;
}

bool SoundBank::LoadFile(const std::string& path, SoundBank& out) {
    std::string text, error;
    if (!ReadGivenFile(path, text, error)) {
        Log::Error("Sound events file " + error);
        return false;
    }
    const auto slash = path.find_last_of('/');
    // Sound files are found beside the data file: "assets/audio/events.json" gives "assets/audio",
    // and a bare "events.json" gives ".".
    return Parse(text, path, slash == std::string::npos ? "." : path.substr(0, slash), out);
}

}  // namespace bw
