/*
 * Keeps a table of sound event instances and turns each into voice settings for the backend once a
 * frame. Handles carry a slot and a generation, which Find checks before a call may touch the
 * slot. Start picks a file and begins a voice; Update then runs fades, notices finished voices,
 * frees released instances and sends the result of Mix. All state lives in one Impl reached
 * through Get. A bank must be set before instances can be created, and a backend before they can
 * start.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SeededRandom.h"
#include "engine/core/Time.h"

namespace bw {
namespace {
// Registered during static initialisation, so it does not depend on Initialize having run.
[[maybe_unused]] const bool kResetHook = Engine::AddResetHook(&AudioSystem::ClearHistory);
}  // namespace

struct AudioSystem::Impl {
    // One slot of the table. Slots are reused, so an instance is identified by its slot and
    // generation together.
    struct Instance {
        // Raised by one at each reuse. If slot 3 is freed at generation 1 and reused at 2, a kept
        // handle (3, 1) no longer matches.
        std::uint32_t generation = 0;
        bool live = false;
        // Points into the bank, so instances must be dropped before the bank is replaced.
        const SoundEventDesc* desc = nullptr;
        PlaybackState state = PlaybackState::Stopped;
        // Set by Release: the slot is freed once the sound has stopped.
        bool released = false;
        bool paused = false;
        Vector3 position;
        float volume = 1;
        float pitch = 1;
        // Falls from 1 to 0 while Stopping and multiplies the gain.
        float fade = 1;
        std::vector<std::pair<std::string, float>> params;
        // 0 means no voice, which works because the backend never gives out 0.
        std::uint32_t voice = 0;
        VoiceParams sent;
    };
    struct BusState {
        std::string path;
        float volume = 1;
        bool paused = false;
    };

    std::unique_ptr<AudioBackend> backend;
    SoundBank bank;
    // Index 0 is the master bus, whose volume and pause Mix applies to each sound.
    std::vector<BusState> buses{{"bus:/", 1, false}};
    std::vector<Instance> instances{Instance{}};  // slot 0 is never used: id 0 means none
    std::vector<std::uint32_t> freeSlots;
    std::map<std::string, std::shared_ptr<const SampleBuffer>, std::less<>> samples;
    std::vector<std::string> history;
    Vector3 listenerPosition;
    Quaternion listenerRotation;
    bool paused = false;
    // Its own generator: picking files and pitches must not move the game's random sequence.
    SeededRandom random{0x5eed};
    Subscription hook;

    // An empty handle gives null quietly, so calls on it do nothing; a stale one is logged with
    // the name of the call. The pointer is into a vector: do not keep it across CreateInstance,
    // which may grow the table.
    Instance* Find(EventInstance h, const char* call) {
        if (h.id_ == 0) return nullptr;
        if (h.id_ < instances.size() && instances[h.id_].live && instances[h.id_].generation == h.generation_)
            return &instances[h.id_];
        Log::Error(std::string("Sound event instance ") + std::to_string(h.id_) + ": " + call +
                   " after it was released");
        return nullptr;
    }
    int BusIndex(const std::string& path) const {
        for (std::size_t i = 0; i < buses.size(); ++i)
            if (buses[i].path == path) return static_cast<int>(i);
        return -1;
    }
    // Rebuilds the list from the current bank with default volumes, master first. Duplicates, or
    // the master listed again, are skipped.
    void ResetBuses() {
        buses.assign(1, BusState{"bus:/", 1, false});
        for (const std::string& b : bank.buses)
            if (BusIndex(b) < 0) buses.push_back({b, 1, false});
    }
    std::shared_ptr<const SampleBuffer> Sample(const std::string& file) {
        const std::string path = bank.directory.empty() ? file : bank.directory + "/" + file;
        if (auto it = samples.find(path); it != samples.end()) return it->second;
        std::shared_ptr<const SampleBuffer> s;
        std::error_code ec;
        // With an error code the check does not throw; a path that cannot be examined counts as
        // missing.
        if (!std::filesystem::exists(path, ec))
            Log::Error("Sound file '" + path + "' is missing: it plays as silence");
        else
            s = SampleBuffer::LoadWav(path);  // logs why it cannot be read
        // Silence is cached like a real sample, so a bad file is tried and logged once until the
        // cache is cleared.
        if (!s) s = SampleBuffer::Silence();
        samples.emplace(path, s);
        return s;
    }
    // Clears the id, so a second call does nothing.
    void StopVoice(Instance& in) {
        if (in.voice && backend) backend->StopVoice(in.voice);
        in.voice = 0;
    }
    // Call it only on a live slot, or its id would enter the free list twice. The slot stays in
    // the table so that other ids do not move, and its generation stays for the next user to
    // raise.
    void Free(std::uint32_t id) {
        Instance& in = instances[id];
        StopVoice(in);
        in.live = false;
        in.params.clear();
        freeSlots.push_back(id);
    }
    void DropAll() {
        for (std::uint32_t id = 1; id < instances.size(); ++id)
            if (instances[id].live) Free(id);
    }
    // Works out what the backend should play now. Volumes multiply: event 0.8, instance 0.5, fade
    // 1 and master 0.5 give 0.2, and a bus at 0.5 makes it 0.1.
    VoiceParams Mix(const Instance& in) const {
        VoiceParams p;
        const SoundEventDesc& d = *in.desc;
        float gain = d.volume * in.volume * in.fade * buses[0].volume;
        bool busPaused = buses[0].paused;
        // Events directly on the master skip this, or its volume would count twice. A bus that is
        // not found leaves just the master's settings.
        if (d.bus != "bus:/") {
            int b = BusIndex(d.bus);
            if (b > 0) {
                gain *= buses[static_cast<std::size_t>(b)].volume;
                busPaused = busPaused || buses[static_cast<std::size_t>(b)].paused;
            }
        }
        float lowpass = 0;
        for (const SoundParameterDesc& pd : d.parameters) {
            float v = pd.defaultValue;
            for (auto& [n, value] : in.params)
                if (n == pd.name) v = value;
            // Clamped here and not when set, so GetParameter returns the value as given.
            v = Mathf::Clamp01(v);
            gain *= Mathf::Lerp(pd.volumeAt0, pd.volumeAt1, v);
            float cut = Mathf::Lerp(pd.lowpassAt0, pd.lowpassAt1, v);
            // The lowest cutoff wins and 0 means no filter: 0, 4000 and 1200 give 1200.
            if (cut > 0) lowpass = lowpass > 0 ? std::fmin(lowpass, cut) : cut;
        }
        if (d.is3D) {
            Vector3 to = in.position - listenerPosition;
            float dist = to.Magnitude();
            // Fades linearly with distance: with minDistance 2 and maxDistance 10, a sound at 6 is
            // halfway and plays at half gain.
            gain *= 1.0f - Mathf::InverseLerp(d.minDistance, d.maxDistance, dist);
            // The dot product of the direction and the listener's right is 1 straight to the
            // right, -1 to the left and 0 ahead or behind. Almost on top of the listener there is
            // no usable direction, so the pan stays 0.
            if (dist > 1e-4f) p.pan = Vector3::Dot(to / dist, listenerRotation * Vector3::Right());
        }
        p.gain = gain;
        p.pitch = in.pitch;
        p.lowpassHz = lowpass;
        p.paused = paused || busPaused || in.paused;
        return p;
    }
};

AudioSystem::Impl& AudioSystem::Get() {
    static Impl impl;
    return impl;
}

void AudioSystem::Initialize(std::unique_ptr<AudioBackend> backend) {
    Impl& s = Get();
    // Must come before the backend is replaced: voice ids belong to the old backend, which has to
    // stop them.
    s.DropAll();
    s.backend = std::move(backend);
    s.paused = false;
    if (!s.hook.Active())
        s.hook = Engine::AddHook(FramePhase::PostLateUpdate, 100, [] { Update(Time::UnscaledDeltaTime()); });
}

void AudioSystem::InitializeDefault(bool headless) {
    if (!headless) {
        auto sdl = std::make_unique<SdlAudioBackend>();
        if (sdl->Open()) {
            Initialize(std::move(sdl));
            return;
        }
        Log::Warning("Audio: playing silently");
    }
    Initialize(std::make_unique<SilentAudioBackend>());
}

void AudioSystem::Shutdown() {
    Impl& s = Get();
    // Comes first, while the backend still exists to stop the voices.
    s.DropAll();
    s.instances.assign(1, Impl::Instance{});
    s.freeSlots.clear();
    s.backend.reset();
    s.bank = SoundBank{};
    // Reads the bank, so it follows the line that empties it and leaves just the master.
    s.ResetBuses();
    s.samples.clear();
    s.history.clear();
    s.paused = false;
    s.listenerPosition = {};
    s.listenerRotation = {};
    // The same seed as at startup, so picks repeat after a new start.
    s.random.Seed(0x5eed);
    s.hook.Reset();
}

AudioBackend* AudioSystem::Backend() {
    return Get().backend.get();
}

bool AudioSystem::IsInitialized() {
    return Get().backend != nullptr;
}

bool AudioSystem::LoadEvents(const std::string& path) {
    SoundBank bank;
    if (!SoundBank::LoadFile(path, bank)) return false;
    SetBank(std::move(bank));
    return true;
}

void AudioSystem::SetBank(SoundBank bank) {
    Impl& s = Get();
    // Instances point into the old bank's events.
    s.DropAll();
    s.bank = std::move(bank);
    s.samples.clear();
    // Reads the new bank, so it must follow the assignment. Bus handles are indexes into this
    // list; get them again after a bank change.
    s.ResetBuses();
}

const SoundBank& AudioSystem::Bank() {
    return Get().bank;
}

bool AudioSystem::HasEvent(std::string_view path) {
    return Get().bank.Find(path) != nullptr;
}

// The new instance is stopped and has no voice, so this works without a backend. It keeps its slot
// until it is released or all instances are dropped.
EventInstance AudioSystem::CreateInstance(std::string_view eventPath) {
    Impl& s = Get();
    const SoundEventDesc* desc = s.bank.Find(eventPath);
    if (!desc) {
        Log::ErrorOnce("sound-event:" + std::string(eventPath),
                       "Sound event '" + std::string(eventPath) + "' does not exist");
        return {};
    }
    std::uint32_t id;
    if (!s.freeSlots.empty()) {
        id = s.freeSlots.back();
        s.freeSlots.pop_back();
    } else {
        id = static_cast<std::uint32_t>(s.instances.size());
        s.instances.emplace_back();
    }
    Impl::Instance& in = s.instances[id];
    // Read before the reset below sets it back to 0.
    const std::uint32_t generation = in.generation + 1;
    in = Impl::Instance{};
    in.generation = generation;
    in.live = true;
    in.desc = desc;
    for (const SoundParameterDesc& p : desc->parameters) in.params.emplace_back(p.name, p.defaultValue);
    return EventInstance(id, generation);
}

void AudioSystem::PlayOneShot(std::string_view eventPath, Vector3 position) {
    EventInstance i = CreateInstance(eventPath);
    if (!i) return;
    // Set before Start, which mixes the first settings from it.
    i.SetPosition(position);
    i.Start();
    // Start has set the state to Playing, so this just marks the instance and Update frees it when
    // the voice ends. If Start failed, it is still stopped and is freed at once.
    i.Release();
}

Bus AudioSystem::GetBus(std::string_view path) {
    Impl& s = Get();
    int b = s.BusIndex(std::string(path));
    if (b < 0) {
        Log::ErrorOnce("sound-bus:" + std::string(path),
                       "Sound bus '" + std::string(path) + "' does not exist");
        return {};
    }
    return Bus(b);
}

void AudioSystem::SetListener(Vector3 position, Quaternion rotation) {
    Get().listenerPosition = position;
    Get().listenerRotation = rotation;
}

Vector3 AudioSystem::ListenerPosition() {
    return Get().listenerPosition;
}

void AudioSystem::SetPaused(bool paused) {
    Get().paused = paused;
}

bool AudioSystem::Paused() {
    return Get().paused;
}

// Order matters: fades and finished voices first, so an instance that stops in this frame is freed
// in it and is not mixed again.
void AudioSystem::Update(float dt) {
    Impl& s = Get();
    if (!s.backend) return;
    // Held back while paused, as are the fades below.
    if (!s.paused) s.backend->Update(dt);
    for (std::uint32_t id = 1; id < s.instances.size(); ++id) {
        Impl::Instance& in = s.instances[id];
        if (!in.live) continue;
        if (in.state == PlaybackState::Stopping && !s.paused) {
            // With fadeOut 0.5 and dt 0.1 the fade drops by 0.2 a frame, so it lasts about five
            // frames. The other branch avoids a division by zero.
            in.fade -= in.desc->fadeOut > 0 ? dt / in.desc->fadeOut : 1.0f;
            if (in.fade <= 0) {
                in.fade = 0;
                in.state = PlaybackState::Stopped;
                s.StopVoice(in);
            }
        }
        if (in.state != PlaybackState::Stopped && in.voice && s.backend->VoiceFinished(in.voice)) {
            in.state = PlaybackState::Stopped;
            s.StopVoice(in);
        }
        if (in.state == PlaybackState::Stopped) {
            // An instance that was not released keeps its slot and can be started again.
            if (in.released) s.Free(id);
            continue;
        }
        // Mixed anew each frame, so changes to the listener, buses, parameters and pauses reach
        // the voice here.
        in.sent = s.Mix(in);
        if (in.voice) s.backend->SetVoice(in.voice, in.sent);
    }
}

std::vector<AudioSystem::InstanceInfo> AudioSystem::Instances() {
    std::vector<InstanceInfo> out;
    Impl& s = Get();
    for (std::uint32_t id = 1; id < s.instances.size(); ++id) {
        const Impl::Instance& in = s.instances[id];
        if (!in.live) continue;
        out.push_back({id, in.desc->path, in.state, in.position, in.volume, in.released, in.params, in.sent,
                       in.voice != 0});
    }
    return out;
}

std::size_t AudioSystem::InstanceCount() {
    return Instances().size();
}

const std::vector<std::string>& AudioSystem::StartedEvents() {
    return Get().history;
}

void AudioSystem::ClearHistory() {
    Get().history.clear();
}

// ---- EventInstance: a handle into the system's table ----

bool EventInstance::IsValid() const {
    // The same test as Find, without logging.
    auto& s = AudioSystem::Get();
    return id_ != 0 && id_ < s.instances.size() && s.instances[id_].live &&
           s.instances[id_].generation == generation_;
}

void EventInstance::Start() {
    auto& s = AudioSystem::Get();
    auto* in = s.Find(*this, "Start");
    if (!in) return;
    if (!s.backend) {
        Log::ErrorOnce("sound-no-backend",
                       "Sound event '" + in->desc->path + "' started before audio was initialised");
        return;
    }
    // Starting a playing instance starts it over, as a retriggered sound does.
    s.StopVoice(*in);
    const SoundEventDesc& d = *in->desc;
    // Needs at least one file in the event.
    const std::string& file =
        d.files[static_cast<std::size_t>(s.random.Range(0, static_cast<int>(d.files.size())))];
    // A fixed pitch draws no number, so it does not advance the random sequence.
    in->pitch = d.pitchMin == d.pitchMax ? d.pitchMin : s.random.Range(d.pitchMin, d.pitchMax);
    in->fade = 1;
    in->state = PlaybackState::Playing;
    // Pitch and fade must be set by now: the voice begins with these settings, including any
    // pause, and not with defaults until the next update.
    in->sent = s.Mix(*in);
    in->voice = s.backend->StartVoice(s.Sample(file), d.loop, in->sent);
    s.history.push_back(d.path);
}

// A fading stop leaves the work to Update. While it fades, a second call with Immediate cuts it
// short. The slot is not freed here, even for a released instance; Update does that.
void EventInstance::Stop(StopMode mode) {
    auto& s = AudioSystem::Get();
    auto* in = s.Find(*this, "Stop");
    if (!in || in->state == PlaybackState::Stopped) return;
    if (mode == StopMode::Immediate || in->desc->fadeOut <= 0) {
        in->state = PlaybackState::Stopped;
        s.StopVoice(*in);
    } else {
        in->state = PlaybackState::Stopping;
    }
}

void EventInstance::Release() {
    auto& s = AudioSystem::Get();
    auto* in = s.Find(*this, "Release");
    if (!in) return;
    // The handle stays usable until the sound stops, so a released sound can still be moved or
    // stopped.
    in->released = true;
    if (in->state == PlaybackState::Stopped) s.Free(id_);
}

void EventInstance::SetParameter(std::string_view name, float value) {
    auto& s = AudioSystem::Get();
    auto* in = s.Find(*this, "SetParameter");
    if (!in) return;
    // Refused here, since a NaN would spread through Mix into the gain.
    if (!std::isfinite(value)) {
        Log::Error("Sound event '" + in->desc->path + "': parameter '" + std::string(name) +
                   "' is not a number");
        return;
    }
    for (auto& [n, v] : in->params) {
        if (n == name) {
            v = value;
            return;
        }
    }
    Log::ErrorOnce("sound-param:" + in->desc->path + ":" + std::string(name),
                   "Sound event '" + in->desc->path + "' has no parameter '" + std::string(name) + "'");
}

// An unknown name gives 0 without an error, unlike SetParameter.
float EventInstance::GetParameter(std::string_view name) const {
    auto& s = AudioSystem::Get();
    auto* in = s.Find(*this, "GetParameter");
    if (!in) return 0;
    for (auto& [n, v] : in->params)
        if (n == name) return v;
    return 0;
}

void EventInstance::SetPosition(Vector3 p) {
    // A position that is not finite is ignored and the old one kept.
    if (auto* in = AudioSystem::Get().Find(*this, "SetPosition"); in && p.IsFinite()) in->position = p;
}

void EventInstance::SetVolume(float volume) {
    // Negative volumes become 0; there is no upper limit.
    if (auto* in = AudioSystem::Get().Find(*this, "SetVolume"); in && std::isfinite(volume))
        in->volume = std::fmax(0.0f, volume);
}

void EventInstance::SetPaused(bool paused) {
    if (auto* in = AudioSystem::Get().Find(*this, "SetPaused")) in->paused = paused;
}

PlaybackState EventInstance::State() const {
    auto& s = AudioSystem::Get();
    // Checked with IsValid rather than Find: asking after a sound that has ended and been freed is
    // not an error.
    if (!IsValid()) return PlaybackState::Stopped;
    return s.instances[id_].state;
}

// ---- Bus ----

void Bus::SetVolume(float volume) {
    auto& s = AudioSystem::Get();
    // An index outside the list makes the call do nothing.
    if (index_ < 0 || index_ >= static_cast<int>(s.buses.size())) return;
    if (!std::isfinite(volume) || volume < 0) {
        Log::Error("Sound bus '" + s.buses[static_cast<std::size_t>(index_)].path +
                   "': volume must be zero or more");
        return;
    }
    s.buses[static_cast<std::size_t>(index_)].volume = volume;
}

float Bus::Volume() const {
    auto& s = AudioSystem::Get();
    return index_ >= 0 && index_ < static_cast<int>(s.buses.size())
               ? s.buses[static_cast<std::size_t>(index_)].volume
               : 0.0f;
}

void Bus::SetPaused(bool paused) {
    auto& s = AudioSystem::Get();
    if (index_ >= 0 && index_ < static_cast<int>(s.buses.size()))
        s.buses[static_cast<std::size_t>(index_)].paused = paused;
}

bool Bus::Paused() const {
    auto& s = AudioSystem::Get();
    return index_ >= 0 && index_ < static_cast<int>(s.buses.size()) &&
           s.buses[static_cast<std::size_t>(index_)].paused;
}

void Bus::StopAllEvents(StopMode mode) {
    auto& s = AudioSystem::Get();
    if (index_ < 0 || index_ >= static_cast<int>(s.buses.size())) return;
    const std::string& path = s.buses[static_cast<std::size_t>(index_)].path;
    for (std::uint32_t id = 1; id < s.instances.size(); ++id) {
        auto& in = s.instances[id];
        // The master matches each live instance, another bus just the events that name exactly its
        // path. Stop neither adds nor frees slots, so the loop can go on over the table.
        if (in.live && (index_ == 0 || in.desc->bus == path)) EventInstance(id, in.generation).Stop(mode);
    }
}

std::string Bus::Path() const {
    auto& s = AudioSystem::Get();
    return index_ >= 0 && index_ < static_cast<int>(s.buses.size())
               ? s.buses[static_cast<std::size_t>(index_)].path
               : std::string();
}

}  // namespace bw
