/*
 * Drives the audio system through its public calls and reads back what reached the silent backend,
 * so gains, pans, pauses and voice positions can be checked without a sound device. The fixture
 * installs a small bank parsed from text, and most tests then create an instance, start it, step
 * frames and look at its state or voice. Frames matter: they let sounds, fades and mixer values
 * move on. The other tests cover the shipped event file, refused banks and the component that ties
 * a sound to an object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundEmitter.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

const std::string kAudioDir = std::string(BW_SOURCE_DIR) + "/assets/audio";

// A small bank over the shipped files: numbers chosen so gains are easy to check.
const char* kBank = R"({
  "buses": ["bus:/SFX", "bus:/Music"],
  "events": [
    {"path": "event:/Music", "files": ["music_loop.wav"], "bus": "bus:/Music", "volume": 0.8, "loop": true,
     "fadeOut": 0.5, "parameters": [{"name": "music_muffle", "volumeAt1": 0.5, "lowpassAt1": 900}]},
    {"path": "event:/Shot", "files": ["gunshot_pistol.wav"], "is3D": true, "minDistance": 2, "maxDistance": 12},
    {"path": "event:/Click", "files": ["click.wav"], "volume": 0.5},
    {"path": "event:/Ghost", "files": ["no_such_file.wav"]}
  ]})";

class AudioTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto backend = std::make_unique<SilentAudioBackend>();
        // Taken before the move, which leaves the local pointer null. The audio system owns the
        // backend from then on, so this pointer is only for use until TearDown shuts audio down.
        silent = backend.get();
        AudioSystem::Initialize(std::move(backend));
        SoundBank bank;
        // Parsing comes before SetBank, and a fatal failure here keeps the test body from running
        // against an empty bank.
        ASSERT_TRUE(SoundBank::Parse(kBank, "test bank", kAudioDir, bank));
        AudioSystem::SetBank(std::move(bank));
    }
    void TearDown() override {
        AudioSystem::Shutdown();
        EngineTest::TearDown();
    }
    // Finds the live record by the handle's id. If the instance has gone, the test is marked as
    // failed but goes on with a default record, so the checks after it may fail as well.
    AudioSystem::InstanceInfo Info(EventInstance i) {
        for (auto& info : AudioSystem::Instances())
            if (info.id == i.Id()) return info;
        ADD_FAILURE() << "instance " << i.Id() << " is gone";
        return {};
    }
    SilentAudioBackend* silent = nullptr;
};

TEST_F(AudioTest, ShippedEventsLoadAndEveryFileDecodes) {
    LogCapture log;
    ASSERT_TRUE(AudioSystem::LoadEvents(kAudioDir + "/events.json"));
    for (const char* needed : {"event:/Music/Main", "event:/SFX/Weapons/Pistol", "event:/SFX/Weapons/Shotgun",
                               "event:/SFX/Explosion", "event:/SFX/Hit", "event:/SFX/Pickup/Coin",
                               "event:/SFX/UI/Click", "event:/SFX/Zombie/Groan", "event:/SFX/Player/Footstep",
                               "event:/SFX/Level/Win", "event:/SFX/Level/Fail"})
        EXPECT_TRUE(AudioSystem::HasEvent(needed)) << needed;
    for (const SoundEventDesc& e : AudioSystem::Bank().events) {
        for (const std::string& f : e.files) {
            auto sample = SampleBuffer::LoadWav(kAudioDir + "/" + f);
            // Has to be fatal: the next line dereferences the sample.
            ASSERT_NE(sample, nullptr) << f;
            EXPECT_GT(sample->Length(), 0.02f) << f;
        }
    }
    EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(AudioTest, InstanceLifecycleFromCreateToRelease) {
    EventInstance music = AudioSystem::CreateInstance("event:/Music");
    ASSERT_TRUE(music);
    EXPECT_EQ(music.State(), PlaybackState::Stopped);
    // Creating an instance does not count as a start; the list grows only with Start.
    EXPECT_TRUE(AudioSystem::StartedEvents().empty());

    music.Start();
    Frames(1);
    EXPECT_EQ(music.State(), PlaybackState::Playing);
    EXPECT_TRUE(Info(music).hasVoice);
    EXPECT_EQ(AudioSystem::StartedEvents(), (std::vector<std::string>{"event:/Music"}));

    Frames(300);  // a looping event plays on past its file's length
    EXPECT_EQ(music.State(), PlaybackState::Playing);

    // The bank gives this event a fade of 0.5 s, which is 30 frames of 1/60 s. After 15 frames it
    // is still fading, with a gain below its 0.8; after 35 it has stopped.
    music.Stop(StopMode::AllowFadeOut);
    EXPECT_EQ(music.State(), PlaybackState::Stopping);
    Frames(15);
    EXPECT_EQ(music.State(), PlaybackState::Stopping);
    EXPECT_LT(Info(music).voice.gain, 0.8f);
    Frames(20);
    EXPECT_EQ(music.State(), PlaybackState::Stopped);
    EXPECT_TRUE(music.IsValid());  // stopped but not released: it can start again

    music.Start();
    // No frame runs between Start and this stop, so an immediate stop must take effect within the
    // call.
    music.Stop(StopMode::Immediate);
    EXPECT_EQ(music.State(), PlaybackState::Stopped);
    // Nothing is playing, so the release frees the instance at once. Releasing a playing one
    // leaves it alive until its sound ends, as the next test shows.
    music.Release();
    EXPECT_FALSE(music.IsValid());
    EXPECT_EQ(AudioSystem::InstanceCount(), 0u);

    LogCapture log;
    music.Start();
    // The handle still knows its id after the release, which lets the error name the instance.
    EXPECT_TRUE(
        log.HasError("Sound event instance " + std::to_string(music.Id()) + ": Start after it was released"));
}

TEST_F(AudioTest, ReleasedPlayingInstanceAndOneShotFreeThemselvesWhenTheyEnd) {
    AudioSystem::PlayOneShot("event:/Shot", {1, 0, 0});
    EventInstance click = AudioSystem::CreateInstance("event:/Click");
    click.Start();
    click.Release();
    // The release only marks the playing instance to be freed later, so the handle stays valid
    // while the click sounds.
    EXPECT_TRUE(click.IsValid());
    Frames(1);
    EXPECT_EQ(AudioSystem::InstanceCount(), 2u);
    Frames(60);
    EXPECT_EQ(AudioSystem::InstanceCount(), 0u);
    // The list is a history in start order: both names stay although their instances are gone.
    EXPECT_EQ(AudioSystem::StartedEvents(), (std::vector<std::string>{"event:/Shot", "event:/Click"}));
}

TEST_F(AudioTest, BusVolumesMultiplyIntoTheirEventsOnly) {
    EventInstance music = AudioSystem::CreateInstance("event:/Music");
    EventInstance click = AudioSystem::CreateInstance("event:/Click");
    music.Start();
    click.Start();
    AudioSystem::GetBus("bus:/Music").SetVolume(0.5f);
    Frames(1);
    // The event's volume times its bus: 0.8 * 0.5 = 0.4. The click plays on another bus and keeps
    // its own 0.5.
    EXPECT_FLOAT_EQ(Info(music).voice.gain, 0.4f);
    EXPECT_FLOAT_EQ(Info(click).voice.gain, 0.5f);
    // The root bus scales both events: 0.8 * 0.5 * 0.5 = 0.2 for the music and 0.5 * 0.5 = 0.25
    // for the click.
    AudioSystem::GetBus("bus:/").SetVolume(0.5f);
    AudioSystem::GetBus("bus:/SFX").SetPaused(true);
    Frames(1);
    EXPECT_FLOAT_EQ(Info(music).voice.gain, 0.2f);
    EXPECT_FLOAT_EQ(Info(click).voice.gain, 0.25f);
    // The bank names no bus for the click, yet pausing the SFX bus holds it: that is where an
    // event without a bus ends up.
    EXPECT_TRUE(Info(click).voice.paused);
    EXPECT_FALSE(Info(music).voice.paused);
    // A bus reports the volume set on it, not the 0.25 that results with the root bus.
    EXPECT_FLOAT_EQ(AudioSystem::GetBus("bus:/Music").Volume(), 0.5f);
}

TEST_F(AudioTest, ListenerPauseHoldsEverySoundWhereItIs) {
    EventInstance click = AudioSystem::CreateInstance("event:/Click");
    click.Start();
    Frames(1);
    AudioSystem::SetPaused(true);
    Frames(1);
    // The click is the only sound started in this test, so its voice has id 1.
    const double held = silent->Find(static_cast<std::uint32_t>(1))->position;
    // Two seconds, longer than the click lasts: without the pause it would have ended. The 60
    // frames after the resume are enough to finish it.
    Frames(120);
    EXPECT_EQ(click.State(), PlaybackState::Playing);
    EXPECT_TRUE(Info(click).voice.paused);
    EXPECT_DOUBLE_EQ(silent->Find(1)->position, held);
    AudioSystem::SetPaused(false);
    Frames(60);
    EXPECT_EQ(click.State(), PlaybackState::Stopped);
}

TEST_F(AudioTest, WorldSoundsFadeWithDistanceAndPanToTheirSide) {
    struct Case {
        Vector3 position;
        float gain;
        float panSign;
    };
    AudioSystem::SetListener({0, 0, 0}, Quaternion::Identity());
    // The shot's distances are 2 and 12. At 1 it is inside the minimum and keeps full gain; at 7
    // the gain is (12 - 7) / (12 - 2) = 0.5; at 20 it is past the maximum and silent. The pan
    // follows the side on x, and is 0 straight ahead.
    for (Case c : {Case{{1, 0, 0}, 1, 1}, Case{{-7, 0, 0}, 0.5f, -1}, Case{{0, 0, 20}, 0, 0}}) {
        EventInstance shot = AudioSystem::CreateInstance("event:/Shot");
        shot.SetPosition(c.position);
        shot.Start();
        Frames(1);
        AudioSystem::InstanceInfo info = Info(shot);
        EXPECT_NEAR(info.voice.gain, c.gain, 1e-5f);
        EXPECT_NEAR(info.voice.pan, c.panSign, 1e-5f);
        shot.Stop(StopMode::Immediate);
        shot.Release();
    }
}

TEST_F(AudioTest, NamedParametersShapeTheSound) {
    EventInstance music = AudioSystem::CreateInstance("event:/Music");
    music.Start();
    music.SetParameter("music_muffle", 1);
    Frames(1);
    // At parameter value 1 the volume factor is 0.5, so 0.8 * 0.5 = 0.4, and the lowpass sits at
    // its 900 Hz end.
    EXPECT_FLOAT_EQ(Info(music).voice.gain, 0.4f);
    EXPECT_FLOAT_EQ(Info(music).voice.lowpassHz, 900);
    EXPECT_FLOAT_EQ(music.GetParameter("music_muffle"), 1);
    LogCapture log;
    music.SetParameter("loudness", 1);
    music.SetParameter("loudness", 2);
    // Two attempts with different values, one error: the report is made once for the name, not for
    // each call.
    EXPECT_EQ(log.CountErrors(), 1);
    EXPECT_TRUE(log.HasError("Sound event 'event:/Music' has no parameter 'loudness'"));
}

TEST_F(AudioTest, UnknownEventOrBusLogsOnceAndDoesNothing) {
    LogCapture log;
    EventInstance none = AudioSystem::CreateInstance("event:/Nope");
    AudioSystem::PlayOneShot("event:/Nope", {});
    EXPECT_FALSE(none);
    // Calls on an empty handle must do nothing and add no errors, or the count of 2 below would
    // not hold.
    none.Start();
    none.SetParameter("x", 1);
    none.Release();
    Bus bus = AudioSystem::GetBus("bus:/Voices");
    AudioSystem::GetBus("bus:/Voices");
    bus.SetVolume(0);
    EXPECT_FALSE(bus);
    // One error for the event and one for the bus, though each name was asked for twice.
    EXPECT_EQ(log.CountErrors(), 2);
    EXPECT_TRUE(log.HasError("Sound event 'event:/Nope' does not exist"));
    EXPECT_TRUE(log.HasError("Sound bus 'bus:/Voices' does not exist"));
    EXPECT_TRUE(AudioSystem::StartedEvents().empty());
}

TEST_F(AudioTest, MissingFilePlaysSilence) {
    LogCapture log;
    EventInstance ghost = AudioSystem::CreateInstance("event:/Ghost");
    ghost.Start();
    EXPECT_TRUE(
        log.HasError("Sound file '" + kAudioDir + "/no_such_file.wav' is missing: it plays as silence"));
    // The missing file does not make Start fail. The event counts as started, plays for a moment
    // and ends by itself within two frames.
    EXPECT_EQ(ghost.State(), PlaybackState::Playing);
    Frames(2);
    EXPECT_EQ(ghost.State(), PlaybackState::Stopped);
    EXPECT_EQ(AudioSystem::StartedEvents(), (std::vector<std::string>{"event:/Ghost"}));
}

TEST_F(AudioTest, BadBankIsRefusedWithItsReasonAndTheOldOneStays) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {"[1]", "bad: not a JSON object"},
        {R"({"events": [{"path": "sfx/shot", "files": ["a.wav"]}]})",
         "bad, sfx/shot: an event path must start with 'event:/'"},
        {R"({"events": [{"path": "event:/A"}]})", "bad, event:/A: no sound files"},
        {R"({"events": [{"path": "event:/A", "files": ["a.wav"], "bus": "bus:/Voice"}]})",
         "bad, event:/A: unknown bus 'bus:/Voice'"},
        {R"({"events": [{"path": "event:/A", "files": ["a.wav"], "pitchMin": 1.2, "pitchMax": 1.0}]})",
         "bad, event:/A: volume must be zero or more and the pitch range positive and in order"},
        {R"({"events": [{"path": "event:/A", "files": ["a.wav"], "volume": "loud"}]})",
         "bad, event:/A: field 'volume' has the wrong type"},
        {R"({"buses": ["bus:/SFX"], "events": [{"path": "event:/A", "files": ["a.wav"]}, {"path": "event:/A", "files": ["b.wav"]}]})",
         "bad: event 'event:/A' is defined twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        SoundBank bank;
        // A marker to show that a failed Parse leaves its output argument as it was.
        bank.buses = {"kept"};
        EXPECT_FALSE(SoundBank::Parse(c.json, "bad", ".", bank));
        EXPECT_TRUE(log.HasError(c.error));
        EXPECT_EQ(bank.buses, std::vector<std::string>{"kept"});
    }
    LogCapture log;
    EXPECT_FALSE(AudioSystem::LoadEvents("/nonexistent/events.json"));
    EXPECT_TRUE(log.HasError(
        "Sound events file \"/nonexistent/events.json\" cannot be read (No such file or directory)"));
    EXPECT_TRUE(AudioSystem::HasEvent("event:/Music"));
}

TEST_F(AudioTest, EmitterFollowsItsObjectAndStopsWithIt) {
    GameObject* zombie = GameObject::Create("Zombie");
    // Inactive while the emitter is added, so its event path is set before the object is
    // activated.
    zombie->SetActive(false);
    auto* emitter = zombie->AddComponent<SoundEmitter>();
    emitter->SetEventPath("event:/Music");
    zombie->SetActive(true);
    emitter->Play();
    // Moved after Play, so the position can reach the instance only if the emitter passes it on
    // while frames run.
    zombie->transform()->SetPosition({3, 0, 0});
    Frames(1);
    EXPECT_TRUE(emitter->IsPlaying());
    EXPECT_EQ(Info(emitter->Instance()).position, Vector3(3, 0, 0));
    Object::Destroy(zombie);
    // The music loops and would never end alone. One second covers its 0.5 s fade, so a count of 0
    // means the emitter both stopped and released it.
    Frames(60);
    EXPECT_EQ(AudioSystem::InstanceCount(), 0u);
}

}  // namespace
}  // namespace bw
