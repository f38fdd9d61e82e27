/*
 * Starts loading a scene of 50,000 objects, each with a child, runs 40 frames and quits the engine
 * in the middle of the work. The live object count taken before the load is the mark that the quit
 * must return to.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Coroutine.h"
#include "tests/support/EngineFixture.h"

namespace bw::test {
namespace {

namespace fs = std::filesystem;

// Quitting while a large scene is still being built frees everything the load made so far.
TEST(QuitDuringLoad, EndsTheLoadAndFreesWhatItBuilt) {
    Engine::Reset();
    // The process id keeps test runs at the same time out of each other's folder.
    const fs::path root = fs::temp_directory_path() / ("bw_quit_load_" + std::to_string(::getpid()));
    fs::create_directories(root / "scenes");
    {
        // The stream closes at the end of this block, so the whole text is on disk before the load
        // starts.
        std::ofstream out(root / "scenes" / "Big.json");
        out << R"({"objects": [)";
        for (int i = 0; i < 50'000; ++i)
            out << (i ? "," : "") << R"({"name": "o)" << i << R"(", "children": [{"name": "c"}]})";
        out << "]}";
    }
    const std::string previousRoot = AssetDatabase::Root();
    AssetDatabase::SetRoot(root.string());
    SceneManager::SetDeterministicLoads(true);
    const std::size_t before = ObjectTable::LiveCount();
    AsyncOperation load = SceneManager::LoadSceneAsync("Big", LoadSceneMode::Additive);
    // A routine that waits on the load, as the loader's activation does.
    auto waiting = std::make_shared<int>(0);
    std::weak_ptr<int> alive = waiting;
    // Both values are passed as parameters because those live in the coroutine frame, while
    // captures would die with the temporary lambda. The frame then holds the sole strong
    // reference, so alive expires exactly when the frame is freed.
    Coroutines::StartGlobal([](AsyncOperation op, std::shared_ptr<int> held) -> Task<> {
        co_await op;
        ++*held;
    }(load, std::move(waiting)));
    for (int i = 0; i < 40; ++i) Engine::Tick(1.0 / 60.0);
    ASSERT_FALSE(load.IsDone()) << "the load must still be at work when the game quits";
    ASSERT_GT(ObjectTable::LiveCount(), before + 100);

    Engine::Quit();
    EXPECT_TRUE(load.IsDone());
    EXPECT_EQ(ObjectTable::LiveCount(), before);
    EXPECT_TRUE(alive.expired()) << "the routine waiting on the load outlives the quit";

    SceneManager::SetDeterministicLoads(false);
    AssetDatabase::SetRoot(previousRoot);
    Engine::Reset();
    fs::remove_all(root);
}

}  // namespace
}  // namespace bw::test
