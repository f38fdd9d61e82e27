/*
 * Tests sound and vibration through a silent audio backend and the recorded haptic history, so
 * results are read back as data. The first fixture starts the audio system, creates one
 * AudioManager and runs a frame; its tests then drive the manager and check playback states,
 * tracked counts and the parameter sent to the music. The second fixture starts the haptics on top
 * of the game services and counts history entries while game time is stepped in small frames. Both
 * shut their engine service down after the base teardown, so objects destroyed there can still
 * reach it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/audio/SoundEmitter.h"
#include "engine/core/Time.h"
#include "engine/feedback/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/core/AudioManager.h"
#include "game/core/HapticManager.h"
#include "game/core/UICanvasManager.h"
#include "game/core/WorldGameSettingsHandler.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::Managers {
namespace {

constexpr const char* kMusic = "event:/Music/Main";
constexpr const char* kLoop = "event:/SFX/Weapons/ChargeLoop";

class AudioService : public bw::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        bw::AudioSystem::Initialize(std::make_unique<bw::SilentAudioBackend>());
        // A fatal assertion here ends SetUp, and gtest then skips the test body but still runs
        // TearDown.
        ASSERT_TRUE(bw::AudioSystem::LoadEvents(std::string(BW_SOURCE_DIR) + "/assets/audio/events.json"));
        audio = bw::GameObject::Create("Audio")->AddComponent<AudioManager>();
        // Has to be set before the frame below, because the manager starts the music on its first
        // frame.
        audio->primaryMusicTrack = kMusic;
        Frames(1);
    }
    void TearDown() override {
        // The base goes first, the reverse of SetUp, so the audio system outlives whatever the
        // base teardown destroys.
        EngineTest::TearDown();
        bw::AudioSystem::Shutdown();
    }
    // Reads the value held by the music instance itself, so a test sees whether the easing in the
    // manager really reaches the playing event.
    float MuffleSent() const {
        return audio->MusicEventInstance().GetParameter(AudioManager::kMusicMuffleParameter);
    }
    AudioManager* audio = nullptr;
};

TEST_F(AudioService, MusicStartsOnTheFirstFrameOnTheMusicBus) {
    ASSERT_TRUE(audio->MusicEventInstance());
    EXPECT_EQ(audio->MusicEventInstance().State(), bw::PlaybackState::Playing);
    EXPECT_EQ(bw::AudioSystem::StartedEvents(), (std::vector<std::string>{kMusic}));
    EXPECT_EQ(audio->TrackedInstanceCount(), 0u);  // the music is not one of the instances a reload stops
}

TEST_F(AudioService, MufflersAreOwnersThatCountOnce) {
    bw::GameObject* a = bw::GameObject::Create("a");
    bw::GameObject* b = bw::GameObject::Create("b");
    struct Step {
        bool add;
        const bw::Object* owner;
        float expectedTarget;
    };
    // The rows run on one manager without a reset, so each expected target depends on all rows
    // before it. It is 1 while at least one owner is registered and 0 otherwise.
    const Step steps[] = {
        {true, a, 1},  {true, a, 1},                 // the same owner twice is one owner
        {false, a, 0},                               // so one removal leaves none
        {false, a, 0},                               // an owner that is not registered changes nothing
        {true, a, 1},  {true, b, 1}, {false, a, 1},  // one of two owners leaves: still muffled
        {false, b, 0},
    };
    for (const Step& s : steps) {
        if (s.add)
            audio->AddMuffler(s.owner);
        else
            audio->RemoveMuffler(s.owner);
        EXPECT_EQ(audio->TargetMusicMuffle(), s.expectedTarget) << "step " << (&s - steps);
    }
}

// The muffle moves linearly by 1 per second. At 60 frames per second 30 frames give 0.5, 40 more
// would give 1.17 but stop at 1, 15 frames after the removal give 0.75, and 60 more stop at 0. The
// time scale of 0 shows that the easing does not depend on game time.
TEST_F(AudioService, MuffleEasesOverOneSecondOfRealTimeEvenWhilePaused) {
    bw::Time::SetTimeScale(0);
    bw::GameObject* owner = bw::GameObject::Create("owner");
    audio->AddMuffler(owner);
    Frames(30);
    EXPECT_NEAR(audio->CurrentMusicMuffle(), 0.5f, 1e-4f);
    EXPECT_NEAR(MuffleSent(), 0.5f, 1e-4f);
    Frames(40);
    EXPECT_FLOAT_EQ(audio->CurrentMusicMuffle(), 1.0f);  // no overshoot
    audio->RemoveMuffler(owner);
    Frames(15);
    EXPECT_NEAR(audio->CurrentMusicMuffle(), 0.75f, 1e-4f);
    Frames(60);
    EXPECT_FLOAT_EQ(MuffleSent(), 0.0f);
}

// Covers both kinds of sound the manager hands out, an instance the caller starts and an emitter
// on a carrier object. CleanUp invalidates the first, while the second is merely stopped and its
// component can still be queried.
TEST_F(AudioService, CleanUpSilencesWhatOthersLeftButNotTheMusic) {
    bw::LogCapture log;
    bw::EventInstance loop = audio->CreateInstance(kLoop);
    loop.Start();
    auto* carrier = bw::GameObject::Create("Stream");
    carrier->AddComponent<bw::SoundEmitter>();
    bw::SoundEmitter* emitter = audio->InitializeEventEmitter(kLoop, carrier);
    ASSERT_NE(emitter, nullptr);
    emitter->Play();
    Frames(1);
    audio->CleanUp();
    EXPECT_FALSE(loop.IsValid());  // stopped at once and released
    EXPECT_FALSE(emitter->IsPlaying());
    EXPECT_EQ(audio->MusicEventInstance().State(), bw::PlaybackState::Playing);
    audio->CleanUp();  // a second clean-up touches nothing it already released
    EXPECT_EQ(log.CountErrors(), 0);
}

// An instance created with an owner ends with that owner; one created without keeps playing until
// something else stops it. Emitters follow the object that carries them.
TEST_F(AudioService, InstancesAndEmittersOfDestroyedOwnersAreDroppedAtOnce) {
    auto* gun = bw::GameObject::Create("Charge gun");
    bw::EventInstance owned = audio->CreateInstance(kLoop, gun);
    owned.Start();
    bw::EventInstance unowned = audio->CreateInstance(kLoop);
    unowned.Start();
    auto* carrier = bw::GameObject::Create("Stream");
    carrier->AddComponent<bw::SoundEmitter>();
    audio->InitializeEventEmitter(kLoop, carrier);
    Frames(1);
    EXPECT_EQ(audio->TrackedInstanceCount(), 2u);
    EXPECT_EQ(audio->TrackedEmitterCount(), 1u);
    bw::Object::Destroy(gun);
    bw::Object::Destroy(carrier);
    // Destroy does not act at once, so frames have to pass before the manager's counts are
    // checked.
    Frames(2);
    EXPECT_FALSE(owned.IsValid());
    EXPECT_EQ(unowned.State(), bw::PlaybackState::Playing);
    EXPECT_EQ(audio->TrackedInstanceCount(), 1u);
    EXPECT_EQ(audio->TrackedEmitterCount(), 0u);
}

// Three requests for the same unknown name, two one-shots and one instance, log a single error
// between them. The caller of CreateInstance gets an invalid handle and has to check it.
TEST_F(AudioService, UnknownEventsAreReportedOnceAndNotTracked) {
    bw::LogCapture log;
    audio->PlayOneShot("event:/SFX/Nothing", {});
    audio->PlayOneShot("event:/SFX/Nothing", {});
    bw::EventInstance none = audio->CreateInstance("event:/SFX/Nothing");
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(audio->TrackedInstanceCount(), 0u);
    EXPECT_EQ(log.CountErrors(), 1);
}

TEST_F(AudioService, OneShotsPlayAtTheirPositions) {
    audio->PlayOneShot("event:/SFX/Explosion", {4, 0, 2});
    bool found = false;
    // The music is in this list as well, so the explosion is looked up by its event name. It is
    // already marked released while still listed: nobody holds a handle to a one-shot that could
    // release it later.
    for (const auto& i : bw::AudioSystem::Instances())
        if (i.event == "event:/SFX/Explosion") {
            found = true;
            EXPECT_EQ(i.position, (bw::Vector3{4, 0, 2}));
            EXPECT_TRUE(i.released);
        }
    EXPECT_TRUE(found);
}

// Counts vibrations through the haptic history, which grows by one entry for each pattern that
// gets past the switches and the throttle.
class Vibration : public Brackwater::test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        bw::Haptics::Initialize();
    }
    void TearDown() override {
        ServicesTest::TearDown();
        bw::Haptics::Shutdown();
    }
    static std::size_t Played() { return bw::Haptics::History().size(); }
    // Game time moves by whole frames; 1/200 s frames put calls at 5 ms steps.
    void Advance(double seconds) { Frames(static_cast<int>(seconds * 200 + 0.5), 1.0 / 200); }
};

TEST_F(Vibration, PresetsPlayWithTheirNumbers) {
    Advance(1);
    HapticManager::PlayHaptic(HapticManager::HapticType::FireWeapon);
    ASSERT_EQ(Played(), 1u);
    const bw::HapticPattern& p = bw::Haptics::History()[0].pattern;
    EXPECT_EQ(p.index, 2);
    EXPECT_FLOAT_EQ(p.amplitude, 0.035f);
    EXPECT_FLOAT_EQ(p.frequency, 0.1f);
    EXPECT_FLOAT_EQ(p.duration, 0.012f);
}

TEST_F(Vibration, ThrottleIsSharedByAllTypes) {
    struct Case {
        double gap;
        std::size_t expectedPlayed;
    };
    // The second call is of another type, yet it is still swallowed 0.07 s after the first and
    // plays from 0.08 s on.
    const Case cases[] = {{0.05, 1}, {0.07, 1}, {0.08, 2}, {0.3, 2}};
    for (const Case& c : cases) {
        bw::Haptics::ClearHistory();
        // Clearing the history does not touch the throttle's clock, so a full second passes before
        // each case to make sure its first call plays.
        Advance(1);
        HapticManager::PlayHaptic(HapticManager::HapticType::CollectItem);
        Advance(c.gap);
        HapticManager::PlayHaptic(HapticManager::HapticType::HitMelee);
        EXPECT_EQ(Played(), c.expectedPlayed) << "gap " << c.gap;
    }
}

// The throttle measures game time. With the scale at 0 the 40 frames between calls add nothing to
// it, so after the first vibration the gap stays 0 and the other four calls are dropped.
TEST_F(Vibration, WhileGameTimeStandsStillAtMostOnePlays) {
    Advance(1);
    bw::Time::SetTimeScale(0);
    for (int i = 0; i < 5; ++i) {
        HapticManager::PlayHaptic(HapticManager::HapticType::PressButton);
        Advance(0.2);
    }
    EXPECT_EQ(Played(), 1u);
}

// Tries two ways of switching vibration off, the player setting and the manager's own status, with
// the class state reset in between. A refused call leaves the last haptic time at 0, so it cannot
// hold back a later one through the throttle.
TEST_F(Vibration, OffMeansNothingAndTheClockStays) {
    Advance(1);
    WorldGameSettingsHandler::SetHapticActivationStatus(false);
    HapticManager::PlayHaptic(HapticManager::HapticType::CollectItem);
    EXPECT_EQ(Played(), 0u);
    EXPECT_EQ(HapticManager::LastHapticTime(), 0.0);
    WorldGameSettingsHandler::ResetClassState();
    HapticManager::SetHapticActiveStatus(false);
    HapticManager::PlayHaptic(HapticManager::HapticType::CollectItem);
    EXPECT_EQ(Played(), 0u);
}

// The haptic manager hooks the buttons and toggles below the canvas manager once, by its first
// frame. A button elsewhere in the scene, or one added to a panel afterwards, stays silent.
TEST_F(Vibration, ButtonsAndTogglesOfTheScreensVibrateWhenPressed) {
    auto* screens = bw::GameObject::Create("Screens");
    screens->AddComponent<UI::UICanvasManager>();
    auto* panel = bw::GameObject::Create("Panel", screens->transform());
    auto* button = bw::GameObject::Create("Button", panel->transform())->AddComponent<bw::Button>();
    auto* toggle = bw::GameObject::Create("Toggle", panel->transform())->AddComponent<bw::Toggle>();
    panel->SetActive(false);  // hidden screens are hooked too
    auto* outside = bw::GameObject::Create("Elsewhere")->AddComponent<bw::Button>();
    bw::GameObject::Create("Haptics")->AddComponent<HapticManager>();
    Advance(1);
    auto* late = bw::GameObject::Create("Late", panel->transform())->AddComponent<bw::Button>();

    button->OnClick.Raise();
    EXPECT_EQ(Played(), 1u);
    // Longer than the throttle, so the toggle is not swallowed by the button press before it.
    Advance(0.1);
    toggle->SetIsOn(true);
    EXPECT_EQ(Played(), 2u);
    // Waits out the throttle again, so that the silence of the next two buttons comes from missing
    // listeners and not from the limit.
    Advance(0.1);
    outside->OnClick.Raise();
    late->OnClick.Raise();  // made after the first frame: no listener
    EXPECT_EQ(Played(), 2u);
    EXPECT_EQ(bw::Haptics::History()[1].pattern.index, 1);
}

}  // namespace
}  // namespace Brackwater::Managers
