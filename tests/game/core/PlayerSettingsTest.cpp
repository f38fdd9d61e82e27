/*
 * Checks that player settings survive the trip between the preference store, the settings class
 * and the engine systems they control. A test usually writes raw values into the store, calls
 * Initialize, and then reads the result back from the setting, the store and the engine. The
 * setters are checked the same way, along with the events they raise. Settings, audio, haptics and
 * graphics state are static, so the fixture and the table loops put them into a known state first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Time.h"
#include "engine/feedback/Haptics.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/QualitySettings.h"
#include "engine/store/Prefs.h"
#include "game/core/HapticManager.h"
#include "game/core/WorldGameSettingsHandler.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::Managers {
namespace {

using Settings = WorldGameSettingsHandler;
using Api = bw::GraphicsDevice::Api;

// Adds silent audio with the real event list and haptics to the services fixture, so volumes and
// vibrations can be observed without any device.
class PlayerSettings : public Brackwater::test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        bw::AudioSystem::Initialize(std::make_unique<bw::SilentAudioBackend>());
        // The bus volumes are read from this audio setup, so a failed load stops the test here
        // instead of surfacing as wrong volumes.
        ASSERT_TRUE(bw::AudioSystem::LoadEvents(std::string(BW_SOURCE_DIR) + "/assets/audio/events.json"));
        bw::Haptics::Initialize();
    }
    void TearDown() override {
        // These values are static and would carry over into the next test. The base fixture goes
        // down last, the reverse of SetUp.
        bw::GraphicsDevice::SetNull();
        bw::QualitySettings::SetQualityLevel(1);
        bw::Time::SetTargetFrameRate(-1);
        bw::Haptics::Shutdown();
        bw::AudioSystem::Shutdown();
        ServicesTest::TearDown();
    }
    // Asks the audio system and not the settings class, which shows that a level was really
    // applied.
    static float BusVolume(const char* path) { return bw::AudioSystem::GetBus(path).Volume(); }
};

TEST_F(PlayerSettings, QualityComesFromTheStoreOrTheDevice) {
    // An empty `stored` stands for a first run. The three expected values are kept apart because
    // an out-of-range level differs between them: a stored 7 is still reported and stored as 7,
    // while the engine runs at level 2.
    struct Case {
        std::optional<int> stored;
        Api api;
        int expectedSetting, expectedEngineLevel, expectedStored;
    };
    const Case cases[] = {
        {std::nullopt, Api::Vulkan, 1, 1, 1},     // first run, shadows on Vulkan
        {std::nullopt, Api::OpenGLES3, 0, 0, 0},  // shadows but not Vulkan
        {std::nullopt, Api::Null, 0, 0, 0},       // no shadows at all
        {2, Api::Null, 2, 2, 2},                  // a later run keeps the stored value
        {0, Api::Vulkan, 0, 0, 0},
        {7, Api::OpenGLES3, 7, 2, 7},  // out of range: applied clamped, stored unchanged
        {-4, Api::Vulkan, -4, 0, -4},
    };
    for (const Case& c : cases) {
        // The store is wiped first, otherwise the level saved by the previous case would turn a
        // first run into a later one.
        bw::Prefs::DeleteAll();
        if (c.stored) bw::Prefs::SetInt("QualityLevel", *c.stored);
        bw::GraphicsDevice::Set(c.api, "test device", 60);
        // Gives the engine the same starting level in each case, so a level left by the previous
        // case cannot pass for a result.
        bw::QualitySettings::SetQualityLevel(1);
        bw::LogCapture log;
        Settings::Initialize();
        SCOPED_TRACE(c.stored ? std::to_string(*c.stored) : "none");
        EXPECT_EQ(Settings::QualityLevel(), c.expectedSetting);
        EXPECT_EQ(bw::QualitySettings::GetQualityLevel(), c.expectedEngineLevel);
        // The fallback 99 is no expected value, so a missing key fails the check.
        EXPECT_EQ(bw::Prefs::GetInt("QualityLevel", 99), c.expectedStored);
        EXPECT_EQ(log.CountErrors(), 0);
    }
}

TEST_F(PlayerSettings, FrameRateIsTheRefreshRateCappedAtSixty) {
    struct Case {
        int numerator, denominator, expected;
    };
    // The rate is a fraction cut to a whole number: 60000 / 1001 is about 59.94 and gives 59. A
    // zero numerator or denominator tells nothing about the display, so it gives 60 and must not
    // divide by zero.
    const Case cases[] = {{120, 1, 60}, {30, 1, 30}, {60, 1, 60}, {60000, 1001, 59},
                          {144, 1, 60}, {0, 0, 60},  {0, 1, 60},  {50, 0, 60}};
    for (const Case& c : cases)
        EXPECT_EQ(Settings::TargetFrameRateFor(c.numerator, c.denominator), c.expected)
            << c.numerator << "/" << c.denominator;
    // The same rule seen through Initialize, which reads the rate from the graphics device and
    // sets it as the engine's target.
    bw::GraphicsDevice::Set(Api::OpenGLES3, "test device", 30);
    Settings::Initialize();
    EXPECT_EQ(bw::Time::TargetFrameRate(), 30);
    bw::GraphicsDevice::Set(Api::OpenGLES3, "test device", 120);
    Settings::Initialize();
    EXPECT_EQ(bw::Time::TargetFrameRate(), 60);
}

TEST_F(PlayerSettings, StoredValuesAreReadAndApplied) {
    // An empty optional leaves its key out of the store, which is how the defaults are reached.
    struct Case {
        std::optional<float> sfx, music;
        std::optional<int> movement, haptic;
        float expectedSfx, expectedMusic;
        bool expectedMovement, expectedHaptic;
    };
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1, 1, true, true},  // fresh store
        {0.25f, 0.6f, 1, 1, 0.25f, 0.6f, true, true},
        {1.4f, -0.2f, 0, 0, 1, 0, false, false},    // a damaged store's volumes read clamped
        {7.5f, 0.5f, 2, 2, 1, 0.5f, false, false},  // only 1 means on
    };
    for (const Case& c : cases) {
        bw::Prefs::DeleteAll();
        if (c.sfx) bw::Prefs::SetFloat("SFXLevel", *c.sfx);
        if (c.music) bw::Prefs::SetFloat("MusicLevel", *c.music);
        if (c.movement) bw::Prefs::SetInt("MovementEnabled", *c.movement);
        if (c.haptic) bw::Prefs::SetInt("HapticEnabled", *c.haptic);
        Settings::Initialize();
        SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
        EXPECT_FLOAT_EQ(Settings::SFXLevel(), c.expectedSfx);
        EXPECT_FLOAT_EQ(Settings::MusicLevel(), c.expectedMusic);
        // A clamped level has to reach the bus as well: a stored 1.4 is read as 1 and the SFX bus
        // must also stand at 1.
        EXPECT_FLOAT_EQ(BusVolume("bus:/SFX"), c.expectedSfx);
        EXPECT_FLOAT_EQ(BusVolume("bus:/Music"), c.expectedMusic);
        EXPECT_EQ(Settings::IsMovementEnabled(), c.expectedMovement);
        EXPECT_EQ(Settings::IsHapticEnabled(), c.expectedHaptic);
        EXPECT_EQ(HapticManager::IsActive(), c.expectedHaptic);
    }
}

// The store, the bus and the listeners must all get the clamped value, not the one passed in.
TEST_F(PlayerSettings, VolumeSettersClampStoreAndTellListeners) {
    Settings::Initialize();
    std::vector<float> sfxHeard, musicHeard;
    bw::Subscription a = Settings::OnSFXValueChanged.Subscribe([&](float v) { sfxHeard.push_back(v); });
    bw::Subscription b = Settings::OnMusicValueChanged.Subscribe([&](float v) { musicHeard.push_back(v); });
    struct Case {
        float given, expected;
    };
    const Case cases[] = {{1.4f, 1}, {-0.2f, 0}, {0.35f, 0.35f}};
    for (const Case& c : cases) {
        Settings::SetVolumeLevel(c.given);
        // Reading with -1 as the fallback tells a missing key from a stored 0.
        EXPECT_FLOAT_EQ(bw::Prefs::GetFloat("SFXLevel", -1), c.expected);
        EXPECT_FLOAT_EQ(BusVolume("bus:/SFX"), c.expected);
        Settings::SetMusicVolumeLevel(c.given);
        EXPECT_FLOAT_EQ(bw::Prefs::GetFloat("MusicLevel", -1), c.expected);
        EXPECT_FLOAT_EQ(BusVolume("bus:/Music"), c.expected);
    }
    // One notice per call, in call order: 1.4 is heard as 1, -0.2 as 0, and 0.35 unchanged.
    EXPECT_EQ(sfxHeard, (std::vector<float>{1, 0, 0.35f}));
    EXPECT_EQ(musicHeard, (std::vector<float>{1, 0, 0.35f}));
}

// Switches are stored as 1 or 0. Listeners hear the new state once for each call, so movement
// switched off and on again gives false, then true.
TEST_F(PlayerSettings, ToggleSettersStoreAndTellListeners) {
    Settings::Initialize();
    std::vector<bool> movementHeard, hapticHeard;
    bw::Subscription a =
        Settings::OnMovementEnabledStatusChanged.Subscribe([&](bool v) { movementHeard.push_back(v); });
    bw::Subscription b = Settings::OnHapticStatusChanged.Subscribe([&](bool v) { hapticHeard.push_back(v); });
    Settings::SetMovementActivationStatus(false);
    Settings::SetHapticActivationStatus(false);
    EXPECT_EQ(bw::Prefs::GetInt("MovementEnabled", -1), 0);
    EXPECT_EQ(bw::Prefs::GetInt("HapticEnabled", -1), 0);
    EXPECT_FALSE(Settings::IsMovementEnabled());
    Settings::SetMovementActivationStatus(true);
    EXPECT_EQ(bw::Prefs::GetInt("MovementEnabled", -1), 1);
    EXPECT_EQ(movementHeard, (std::vector<bool>{false, true}));
    EXPECT_EQ(hapticHeard, (std::vector<bool>{false}));
}

// The loader read vibration as off; switching it on in the overlay must vibrate at once, and switching
// it off must stop vibration at once, without waiting for the next loader.
TEST_F(PlayerSettings, VibrationSwitchTakesEffectAtOnceBothWays) {
    bw::Prefs::SetInt("HapticEnabled", 0);
    Settings::Initialize();
    Frames(60);  // past the throttle of the first moments
    HapticManager::PlayHaptic(HapticManager::HapticType::CollectItem);
    // The request is made after the throttle has passed, so an empty history is due to the
    // setting.
    EXPECT_TRUE(bw::Haptics::History().empty());

    Settings::SetHapticActivationStatus(true);
    HapticManager::PlayHaptic(HapticManager::HapticType::CollectItem);
    EXPECT_EQ(bw::Haptics::History().size(), 1u);

    // Lets some time pass since the last vibration, so that the throttle is not what keeps the
    // count at one.
    Frames(10);
    Settings::SetHapticActivationStatus(false);
    HapticManager::PlayHaptic(HapticManager::HapticType::CollectItem);
    EXPECT_EQ(bw::Haptics::History().size(), 1u);
}

TEST_F(PlayerSettings, WithoutSoundTheSettingsStillApplyWithoutErrors) {
    // The fixture has started audio, so it is shut down here before the settings are initialised.
    // TearDown then shuts it down a second time.
    bw::AudioSystem::Shutdown();
    bw::Prefs::SetFloat("SFXLevel", 0.5f);
    bw::LogCapture log;
    Settings::Initialize();
    Settings::SetVolumeLevel(0.2f);
    EXPECT_FLOAT_EQ(Settings::SFXLevel(), 0.2f);
    EXPECT_EQ(log.CountErrors(), 0);
}

}  // namespace
}  // namespace Brackwater::Managers
