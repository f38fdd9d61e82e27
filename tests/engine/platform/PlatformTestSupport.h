/*
 * Gives the platform tests a shared fixture that isolates each one from the last. SetUp makes a
 * new folder and resets the engine before it starts capturing logs; TearDown undoes the global
 * state, then drops the capture and deletes the folder. The helpers write input files into that
 * folder and read output files back.
 */
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/platform/Platform.h"
#include "engine/platform/WallClock.h"

namespace bw::testing {

// A fresh temporary folder, captured logs, an empty dispatcher and fresh platform kits per test.
class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Combined with the process id and the test name, the counter keeps folders apart, both
        // within one run and between test processes running in parallel.
        static int counter = 0;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder_ =
            std::filesystem::temp_directory_path() / ("bw_platform_" + std::to_string(::getpid()) + "_" +
                                                      std::to_string(++counter) + "_" + info->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        bw::Engine::Reset();
        log_ = std::make_unique<LogCapture>();
    }
    void TearDown() override {
        // The platform is shut down first, while its folder and the log capture still exist.
        Platform::Shutdown();
        bw::Engine::Reset();
        WallClock::SetOffsetSeconds(0.0);
        log_.reset();
        std::filesystem::remove_all(folder_);
    }

    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        auto path = folder_ / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned. Existing content is replaced, and a parent folder must already
        // exist.
        std::ofstream(path) << text;
        return path;
    }
    static std::vector<nlohmann::json> ReadLines(const std::filesystem::path& path) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(path);
        // A line that is not valid JSON throws and fails the test. A missing file simply gives an
        // empty list.
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    static std::string ReadText(const std::filesystem::path& path) {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path folder_;
    std::unique_ptr<LogCapture> log_;
};

}  // namespace bw::testing
