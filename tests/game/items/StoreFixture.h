#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/data/AssetDatabase.h"
#include "engine/store/Prefs.h"
#include "tests/support/EngineFixture.h"

namespace Brackwater::test {

// A clean engine with a store file of its own, removed after the test.
class StoreTest : public bw::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        path_ = std::filesystem::temp_directory_path() /
                ("bw-items-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        RemoveStore();
        ASSERT_TRUE(bw::Prefs::Open(path_.string()));
    }
    void TearDown() override {
        bw::Prefs::Close();
        RemoveStore();
        EngineTest::TearDown();
    }
    // Closes and reopens the store file, as an app restart does.
    void ReopenStore() {
        bw::Prefs::Close();
        ASSERT_TRUE(bw::Prefs::Open(path_.string()));
    }
    void RemoveStore() {
        for (auto suffix : {"", "-wal", "-shm", ".bak"}) std::filesystem::remove(path_.string() + suffix);
    }
    std::filesystem::path path_;
};

}  // namespace Brackwater::test
