#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WallClock.h"
#include "engine/store/Prefs.h"
#include "game/core/CohortexManager.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/core/GameManager.h"
#include "tests/support/EngineFixture.h"

namespace Brackwater::test {

// The engine fixture plus what the game's services live on: a store file and an analytics file of
// their own per test, fresh platform kits and class-wide state as at the start of an app run.
class ServicesTest : public bw::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ = std::filesystem::temp_directory_path() /
                  ("bw_services_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + "_" +
                   info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        storePath_ = (folder_ / "prefs.db").string();
        analyticsPath_ = folder_ / "analytics.jsonl";
        ASSERT_TRUE(bw::Prefs::Open(storePath_));
        auto sink = std::make_shared<bw::AnalyticsSink>(analyticsPath_);
        bw::Platform::Analytics().Initialize(sink);
        bw::Platform::AdAnalytics().Initialize(sink);
    }

    void TearDown() override {
        EngineTest::TearDown();
        bw::Prefs::Close();
        bw::Platform::Shutdown();
        bw::WallClock::SetOffsetSeconds(0.0);
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);  // the store with its -wal, -shm and .bak
    }

    // The end of one app run and the start of the next: objects gone, the store closed and opened
    // again, class-wide state as a new process has it. The analytics file carries on.
    void Restart() {
        NewRun();
        scene = bw::SceneManager::CreateScene("Test");
    }
    // A clean engine over the same store: the reset closes the store, this opens it again.
    void NewRun() {
        bw::Engine::Reset();
        ASSERT_TRUE(bw::Prefs::Open(storePath_));
    }

    // The analytics lines sent so far, without their time stamps; only those of `event` when given.
    std::vector<nlohmann::json> Analytics(std::string_view event = {}) const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(analyticsPath_);
        for (std::string line; std::getline(in, line);) {
            nlohmann::json parsed = nlohmann::json::parse(line);
            parsed.erase("time");
            if (event.empty() || parsed["event"] == event) lines.push_back(std::move(parsed));
        }
        return lines;
    }

    std::filesystem::path folder_;
    std::string storePath_;
    std::filesystem::path analyticsPath_;
};

}  // namespace Brackwater::test
