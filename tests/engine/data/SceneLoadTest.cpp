/*
 * Drives SceneManager's asynchronous loads and unloads frame by frame against fixture scenes. The
 * fixture cuts the work done per frame, so the tests can watch a load go from 0 to 0.9, where the
 * scene is built but not active, and on to 1 when it is done. Tests start an operation, step
 * frames until a condition holds, then check the scene list, the active scene or the counters in
 * DataTestHealth. SceneManager and those counters are static, so state has to be reset between
 * cases.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Coroutine.h"
#include "engine/core/Scene.h"
#include "tests/engine/data/DataFixture.h"

namespace bw::test {
namespace {

// Keeps the order of SceneManager's list, so comparing the result also checks the order in which
// scenes were added.
std::vector<std::string> LoadedNames() {
    std::vector<std::string> names;
    for (Scene* s : SceneManager::LoadedScenes()) names.push_back(s->Name());
    return names;
}

class SceneLoadTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // One unit of work per frame: every load spans many frames, so progress can be watched.
        SceneManager::SetLoadSliceSeconds(0);
    }
    void TearDown() override {
        // The slice is a static setting, so it goes back to 2 ms here; left at 0 it could slow the
        // loads of later tests.
        SceneManager::SetLoadSliceSeconds(0.002);
        DataTest::TearDown();
    }
    // Frames until `done` holds; the number of frames it took (or `limit` when it never did).
    // Frames are short here, so each yields a little: the parse on the worker thread needs the time.
    int RunUntil(const std::function<bool()>& done, int limit = 20000) {
        int n = 0;
        // The condition is asked before the first frame, so one that already holds costs no frame
        // and gives 0. Running into the limit raises no failure here; the caller has to check the
        // condition again.
        while (!done() && n < limit) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
            ++n;
        }
        return n;
    }
};

struct LoadCase {
    const char* label;
    const char* root;  // fixture folder
    const char* scene;
    LoadSceneMode mode;
    // Keeps activation back until the test has looked at the ready point.
    bool hold;
    bool fails;
    std::vector<std::string> loadedAfter;
    // A good single load makes its own scene active; an additive or failed load leaves Test
    // active.
    const char* activeAfter;
    int awakesAfter;  // DataTestHealth components woken by the load
};

TEST_F(SceneLoadTest, LoadCases) {
    const LoadCase cases[] = {
        {"additive, held",
         "assets",
         "Arena",
         LoadSceneMode::Additive,
         true,
         false,
         {"Test", "Arena"},
         "Test",
         3},
        {"additive", "assets", "Small", LoadSceneMode::Additive, false, false, {"Test", "Small"}, "Test", 1},
        {"single, held", "assets", "Arena", LoadSceneMode::Single, true, false, {"Arena"}, "Arena", 3},
        {"single", "assets", "Other", LoadSceneMode::Single, false, false, {"Other"}, "Other", 0},
        {"missing scene", "assets", "Nowhere", LoadSceneMode::Single, false, true, {"Test"}, "Test", 0},
        {"malformed scene", "broken", "Cut", LoadSceneMode::Single, true, true, {"Test"}, "Test", 0},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.label);
        // All rows share one test, so the scenes, counters and asset root of the previous row are
        // replaced here. The missing-scene row, for example, expects Test alone to be loaded at
        // its end.
        Engine::Reset();
        DataTestHealth::ResetCounts();
        AssetDatabase::SetRoot(FixtureRoot(c.root));
        scene = SceneManager::CreateScene("Test");
        GameObject* kept = GameObject::Create("Kept");
        // Kept moves to the persistent scene and must survive even a single load, while Local
        // stays in Test and shares its fate.
        SceneManager::DontDestroyOnLoad(kept);
        Ref<GameObject> local = GameObject::Create("Local");
        int loadedEvents = 0, completions = 0;
        Subscription onLoaded = SceneManager::SceneLoaded().Subscribe([&](Scene*) { ++loadedEvents; });

        LogCapture log;
        AsyncOperation op = SceneManager::LoadSceneAsync(c.scene, c.mode);
        ASSERT_TRUE(op);
        // Completion must be announced once, for failed loads too, and with the operation already
        // reading as done.
        Subscription onDone = op.Completed().Subscribe([&](const AsyncOperation& o) {
            EXPECT_TRUE(o.IsDone());
            ++completions;
        });
        // Set before any frame runs, so a held load has no chance to activate first.
        op.SetAllowSceneActivation(!c.hold);
        EXPECT_FALSE(op.IsDone());
        EXPECT_EQ(op.Progress(), 0.0f);

        float last = 0;
        bool sawMidway = false;
        // The condition doubles as a probe that runs around each frame: progress must not fall,
        // and must not pass 0.9 before the operation is done. A good load stops this wait at 0.9,
        // a failed one by being done.
        int frames = RunUntil([&] {
            EXPECT_GE(op.Progress(), last);
            last = op.Progress();
            if (last > 0 && last < 0.9f) sawMidway = true;
            if (!op.IsDone()) {
                EXPECT_LE(op.Progress(), 0.9f);
            }
            // The comparison is exact because a load that is ready to activate reports 0.9f
            // itself, not a value near it.
            return op.IsDone() || op.Progress() == 0.9f;
        });
        // A load that fails has no ready point to be held at, so these checks are for good scenes.
        if (c.hold && !c.fails) {
            EXPECT_TRUE(sawMidway);
            EXPECT_GT(frames, 3);
            // Held: exactly 0.9, nothing woken, the scene not yet loaded, other scenes untouched.
            Frames(5);
            EXPECT_EQ(op.Progress(), 0.9f);
            EXPECT_FALSE(op.IsDone());
            EXPECT_FALSE(op.GetScene()->IsLoaded());
            // The operation already hands out the scene, but a lookup by name must not find it
            // before it activates.
            EXPECT_EQ(SceneManager::GetSceneByName(c.scene), nullptr);
            EXPECT_EQ(DataTestHealth::awakes, 0);
            EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Test"}));
            EXPECT_TRUE(local);
            op.SetAllowSceneActivation(true);
        }
        // The malformed row arrives here still without permission to activate and must finish all
        // the same, since a failed load has nothing to wait for.
        RunUntil([&] { return op.IsDone(); });
        ASSERT_TRUE(op.IsDone());
        EXPECT_EQ(op.Failed(), c.fails);
        // A failed load ends at 1 as well, so progress alone does not tell success from failure.
        EXPECT_EQ(op.Progress(), 1.0f);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(LoadedNames(), c.loadedAfter);
        ASSERT_NE(SceneManager::GetActiveScene(), nullptr);
        EXPECT_EQ(SceneManager::GetActiveScene()->Name(), c.activeAfter);
        EXPECT_EQ(DataTestHealth::awakes, c.awakesAfter);
        EXPECT_EQ(DataTestHealth::enables, c.awakesAfter);
        EXPECT_EQ(kept->GetScene(), SceneManager::PersistentScene());
        // A Ref reads as false once its object is destroyed, so Local is gone after a good single
        // load and alive in the other cases.
        EXPECT_EQ(static_cast<bool>(local), c.fails || c.mode == LoadSceneMode::Additive);
        // A scene kept from before a single load reads as no longer valid.
        EXPECT_EQ(scene->IsValid(), c.fails || c.mode == LoadSceneMode::Additive);
        if (c.fails) {
            EXPECT_EQ(loadedEvents, 0);
            EXPECT_EQ(op.GetScene(), nullptr);
            EXPECT_TRUE(
                log.HasErrorContaining(std::string("LoadSceneAsync: cannot load scene '") + c.scene + "'"))
                << op.Error();
        } else {
            EXPECT_EQ(loadedEvents, 1);
            EXPECT_TRUE(op.GetScene()->IsLoaded());
            EXPECT_EQ(SceneManager::GetSceneByName(c.scene), op.GetScene());
            EXPECT_EQ(log.CountErrors(), 0);
        }
    }
}

TEST_F(SceneLoadTest, SceneObjectsGetTheirFieldsReferencesAndOverrides) {
    AsyncOperation op = SceneManager::LoadSceneAsync("Arena", LoadSceneMode::Additive);
    RunUntil([&] { return op.IsDone(); });
    Scene* arena = SceneManager::GetSceneByName("Arena");
    ASSERT_NE(arena, nullptr);
    // The checks below pick roots by index, so adding, removing or moving a root in the Arena
    // fixture means changing them too.
    ASSERT_EQ(arena->RootCount(), 5u);
    GameObject* floor = arena->RootObjects()[0];
    GameObject* boss = arena->RootObjects()[1];
    GameObject* keeper = arena->RootObjects()[2];
    GameObject* sleeper = arena->RootObjects()[3];
    EXPECT_EQ(floor->Name(), "Floor");
    EXPECT_FLOAT_EQ(floor->transform()->LocalScale().x, 10);
    auto* spinner = floor->GetComponent<DataTestSpinner>();
    ASSERT_NE(spinner, nullptr);
    EXPECT_FLOAT_EQ(spinner->speed, 2.5f);
    EXPECT_FLOAT_EQ(spinner->axis.x, 1);
    // Keeper is a later root than Floor, so this reference can be filled in only once the later
    // object exists.
    EXPECT_EQ(spinner->partner.Get(), keeper->GetComponent<DataTestHealth>());
    EXPECT_EQ(spinner->pivot.Get(), floor->transform());  // an object's id serves a transform field

    EXPECT_EQ(boss->Name(), "Boss");
    EXPECT_FLOAT_EQ(boss->transform()->LocalPosition().z, 4);
    EXPECT_EQ(boss->Tag(), "Enemy");
    auto* bossHealth = boss->GetComponent<DataTestHealth>();
    EXPECT_EQ(bossHealth->max, 99);
    // This is the value the component saw while waking; 99 shows that fields are set before Awake
    // runs.
    EXPECT_EQ(bossHealth->awakeMax, 99);
    EXPECT_EQ(boss->transform()->Find("Hidden")->gameObject()->GetComponent<DataTestSpinner>()->speed, 7);
    EXPECT_EQ(keeper->GetComponent<DataTestHealth>()->target.Get(), boss);
    EXPECT_FALSE(sleeper->ActiveSelf());
    // A component on an inactive object is built with the scene but not woken.
    EXPECT_FALSE(sleeper->GetComponent<DataTestHealth>()->HasAwoken());
}

TEST_F(SceneLoadTest, CoroutinesAwaitTheOperation) {
    bool resumed = false;
    float progressSeen = 0;
    AsyncOperation op;
    // A coroutine lambda keeps its captures in the lambda object and not in the coroutine frame,
    // so flow has to stay alive until the routine has ended.
    auto flow = [&]() -> Task<> {
        op = SceneManager::LoadSceneAsync("Small", LoadSceneMode::Additive);
        // With activation held from the start, the load stays at 0.9 and the wait below cannot
        // miss that point.
        op.SetAllowSceneActivation(false);
        co_await Until([&] { return op.Progress() >= 0.9f; });
        op.SetAllowSceneActivation(true);
        co_await op;
        progressSeen = op.Progress();
        resumed = true;
    };
    Coroutines::StartGlobal(flow());
    RunUntil([&] { return resumed; });
    EXPECT_TRUE(resumed);
    EXPECT_EQ(progressSeen, 1.0f);
    EXPECT_NE(SceneManager::GetSceneByName("Small"), nullptr);
    // A handle with no operation is ready at once.
    bool emptyDone = false;
    auto awaitNothing = [&]() -> Task<> {
        co_await AsyncOperation();
        emptyDone = true;
    };
    Coroutines::StartGlobal(awaitNothing());
    Frames(1);
    EXPECT_TRUE(emptyDone);
}

// The loader's pattern: held at the start, allowed again every frame from then on. A frame still sees the
// ready point before the scene activates, and each waiting flow resumes once it has.
TEST_F(SceneLoadTest, ActivationAllowedEveryFrameStillShowsTheReadyPoint) {
    AsyncOperation op = SceneManager::LoadSceneAsync("Arena", LoadSceneMode::Additive);
    op.SetAllowSceneActivation(false);
    int sawReady = 0, resumed = 0;
    // The loop starts one of these per frame, so many coroutines come to wait on the same
    // operation.
    auto activateRun = [&]() -> Task<> {
        op.SetAllowSceneActivation(true);
        co_await op;
        ++resumed;
    };
    for (int frame = 0; frame < 20000 && !op.IsDone(); ++frame) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        // Activation has been allowed since the first pass of this loop, yet one frame must still
        // end at 0.9 before a later one activates the scene.
        if (op.Progress() == 0.9f && !op.IsDone()) ++sawReady;
        Coroutines::StartGlobal(activateRun());
    }
    ASSERT_TRUE(op.IsDone());
    EXPECT_EQ(sawReady, 1);
    // Gives the waiting routines a frame to resume in after the load has completed.
    Frames(1);
    EXPECT_GT(resumed, 1);  // every run that was waiting went on
    EXPECT_TRUE(SceneManager::SetActiveScene(op.GetScene()));
}

TEST_F(SceneLoadTest, HeldLoadKeepsLaterOperationsWaiting) {
    AsyncOperation first = SceneManager::LoadSceneAsync("Small", LoadSceneMode::Additive);
    first.SetAllowSceneActivation(false);
    AsyncOperation second = SceneManager::LoadSceneAsync("Other", LoadSceneMode::Additive);
    RunUntil([&] { return first.Progress() == 0.9f; });
    Frames(10);
    EXPECT_FALSE(second.IsDone());
    // Operations run one at a time in the order they were asked for. While the first is held at
    // 0.9 the second does not even begin, however many frames pass.
    EXPECT_EQ(second.Progress(), 0.0f);
    first.SetAllowSceneActivation(true);
    RunUntil([&] { return second.IsDone(); });
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Test", "Small", "Other"}));
}

TEST_F(SceneLoadTest, UnloadAndActiveScene) {
    AsyncOperation load = SceneManager::LoadSceneAsync("Small", LoadSceneMode::Additive);
    RunUntil([&] { return load.IsDone(); });
    Scene* small = SceneManager::GetSceneByName("Small");
    ASSERT_NE(small, nullptr);

    ASSERT_TRUE(SceneManager::SetActiveScene(small));
    GameObject* made = GameObject::Create("Made");
    // New objects go into the active scene, not into the one that was there first.
    EXPECT_EQ(made->GetScene(), small);

    std::vector<std::string> unloaded;
    Subscription onUnloaded =
        SceneManager::SceneUnloaded().Subscribe([&](Scene* s) { unloaded.push_back(s->Name()); });
    AsyncOperation unload = SceneManager::UnloadSceneAsync("Small");
    ASSERT_TRUE(unload);
    EXPECT_EQ(SceneManager::UnloadSceneAsync(small), unload);  // asking twice is the same operation
    EXPECT_FALSE(unload.IsDone());
    Frames(1);
    // The call only queues the unload; the scene goes in the next frame.
    EXPECT_TRUE(unload.IsDone());
    EXPECT_FALSE(unload.Failed());
    // The Scene object can still be asked after its unload and then reads as not loaded.
    EXPECT_FALSE(small->IsLoaded());
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Small"}));
    EXPECT_EQ(DataTestHealth::destroys, 1);
    // When the active scene is unloaded, the remaining scene, Test, takes its place.
    EXPECT_EQ(SceneManager::GetActiveScene(), scene);

    LogCapture log;
    // Unloading a scene that is not loaded gives an empty operation, which reads as false, and
    // each overload logs its own error.
    EXPECT_FALSE(SceneManager::UnloadSceneAsync(small));
    EXPECT_FALSE(SceneManager::UnloadSceneAsync("Small"));
    EXPECT_TRUE(log.HasError("UnloadSceneAsync: no loaded scene named 'Small'"));
    EXPECT_TRUE(log.HasError("UnloadSceneAsync: the scene is not loaded"));
}

TEST_F(SceneLoadTest, ResetDropsALoadInFlight) {
    AsyncOperation op = SceneManager::LoadSceneAsync("Arena", LoadSceneMode::Single);
    // Held so that the load cannot finish within the three frames and the reset is sure to meet it
    // in flight.
    op.SetAllowSceneActivation(false);
    Frames(3);
    Engine::Reset();
    // A dropped load reads as done and failed, so code that polls IsDone does not wait for ever.
    EXPECT_TRUE(op.IsDone());
    EXPECT_TRUE(op.Failed());
    EXPECT_EQ(DataTestHealth::awakes, 0);
    // The hook survives the reset: the next load still runs.
    AssetDatabase::SetRoot(FixtureRoot("assets"));
    scene = SceneManager::CreateScene("Test");
    AsyncOperation next = SceneManager::LoadSceneAsync("Small", LoadSceneMode::Additive);
    RunUntil([&] { return next.IsDone(); });
    EXPECT_FALSE(next.Failed());
}

}  // namespace
}  // namespace bw::test
