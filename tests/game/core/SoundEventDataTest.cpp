#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "tests/support/EngineFixture.h"

namespace Brackwater {
namespace {

void CollectEvents(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.rfind("event:/", 0) == 0) out.insert(s);
    } else if (j.is_structured()) {
        for (const auto& item : j) CollectEvents(item, out);
    }
}

class SoundEventData : public bw::test::EngineTest {};

// A misspelt event in a template or scene would only show as a logged error the first time it plays.
TEST_F(SoundEventData, EveryEventTheScenesAndTemplatesNameIsInTheSoundBank) {
    bw::AudioSystem::Initialize(std::make_unique<bw::SilentAudioBackend>());
    ASSERT_TRUE(bw::AudioSystem::LoadEvents(std::string(BW_SOURCE_DIR) + "/assets/audio/events.json"));
    std::set<std::string> named;
    for (const char* folder : {"scenes", "templates"}) {
        const auto root = std::filesystem::path(BW_SOURCE_DIR) / "assets" / folder;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            CollectEvents(nlohmann::json::parse(in, nullptr, false), named);
        }
    }
    // The sounds of shots, blasts, deaths, the belt, pick-ups and the music all come from the data.
    for (const char* e : {"event:/SFX/Weapons/Pistol", "event:/SFX/ExplosionBig", "event:/SFX/Zombie/Death",
                          "event:/SFX/Weapons/Equip", "event:/SFX/Pickup/Coin", "event:/Music/Main"})
        EXPECT_TRUE(named.count(e)) << e << " is named nowhere";
    for (const std::string& e : named) EXPECT_TRUE(bw::AudioSystem::HasEvent(e)) << e;
    bw::AudioSystem::Shutdown();
}

}  // namespace
}  // namespace Brackwater
