/*
 * Checks which lifecycle calls components receive, in what order, and how activation, destruction,
 * scenes, copying and time scale affect them. Probe components append to the global log gCalls; a
 * test sets up objects with AddProbe, clears the log, acts or advances the engine with Frames, and
 * compares the log with an exact list. Clearing at the right moment matters, since AddProbe itself
 * logs calls on an active object. Tests about freeing also hold a Ref, which can be read after the
 * object is gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Singleton.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

// Shared by all probes and kept in call order, so one comparison checks both which calls came and
// how those of different objects interleave.
std::vector<std::string> gCalls;

// Records every lifecycle call as "<name>.<call>".
class Probe : public Component {
public:
    std::string label = "p";
    void Reflect(FieldVisitor& v) override { Field(v, "label", label); }
    void Awake() override { gCalls.push_back(label + ".Awake"); }
    void OnEnable() override { gCalls.push_back(label + ".OnEnable"); }
    void Start() override { gCalls.push_back(label + ".Start"); }
    void FixedUpdate() override { gCalls.push_back(label + ".FixedUpdate"); }
    void Update() override { gCalls.push_back(label + ".Update"); }
    void LateUpdate() override { gCalls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { gCalls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { gCalls.push_back(label + ".OnDestroy"); }
};

// On an active object, restoring the state logs Awake and OnEnable before this returns; on an
// inactive one the probe logs nothing yet. Other probes already on an active object or its active
// children see the toggle as well, so add probes before clearing the log.
Probe* AddProbe(GameObject* go, const std::string& label) {
    // The label must be set before Awake, as a scene file would: build inactive, then activate.
    bool wasActive = go->ActiveSelf();
    go->SetActive(false);
    auto* p = go->AddComponent<Probe>();
    p->label = label;
    go->SetActive(wasActive);
    return p;
}

class Lifecycle : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The log is global and still holds whatever earlier tests left in it.
        gCalls.clear();
    }
};

using Calls = std::vector<std::string>;

TEST_F(Lifecycle, CreationActivationAndTheFirstFrame) {
    auto* go = GameObject::Create("a");
    AddProbe(go, "a");
    // No OnDisable appears although AddProbe switches the object off: the probe is added after
    // that and had never been enabled.
    EXPECT_EQ(gCalls, (Calls{"a.Awake", "a.OnEnable"}));
    gCalls.clear();
    Frames(1, 0.02);  // exactly one fixed step
    EXPECT_EQ(gCalls, (Calls{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, TableOfActivationChanges) {
    // Each act runs on a new parent and child, both active and probed, with the log just cleared.
    // The expected list must match exactly, so an extra call fails a case as surely as a lost one.
    struct Case {
        const char* name;
        std::function<void(GameObject* parent, GameObject* child)> act;
        Calls expected;
    };
    std::vector<Case> cases = {
        {"deactivate parent disables both",
         [](GameObject* p, GameObject*) { p->SetActive(false); },
         {"parent.OnDisable", "child.OnDisable"}},
        {"deactivate child only",
         [](GameObject*, GameObject* c) { c->SetActive(false); },
         {"child.OnDisable"}},
        {"reactivate after deactivate",
         [](GameObject* p, GameObject*) {
             p->SetActive(false);
             p->SetActive(true);
         },
         {"parent.OnDisable", "child.OnDisable", "parent.OnEnable", "child.OnEnable"}},
        {"child inactive stays quiet when parent toggles",
         [](GameObject* p, GameObject* c) {
             // With the child's own flag off, the parent's return does not enable it. Its one
             // OnDisable comes from this line and not from the parent's toggle.
             c->SetActive(false);
             p->SetActive(false);
             p->SetActive(true);
         },
         {"child.OnDisable", "parent.OnDisable", "parent.OnEnable"}},
        {"disable component",
         [](GameObject* p, GameObject*) { p->GetComponent<Probe>()->SetEnabled(false); },
         {"parent.OnDisable"}},
        {"setting the same state twice is silent",
         [](GameObject* p, GameObject*) { p->SetActive(true); },
         {}},
        {"reparent under inactive object",
         [](GameObject*, GameObject* c) {
             // The new parent carries no probe, so only the child's change can reach the log.
             auto* off = GameObject::Create("off");
             off->SetActive(false);
             c->transform()->SetParent(off->transform());
         },
         {"child.OnDisable"}},
    };
    for (auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Starting over for each case removes the previous parent and child. Anything logged by
        // that, or by the setup below, is gone once the log is cleared before act.
        Engine::Reset();
        SceneManager::CreateScene("Test");
        auto* parent = GameObject::Create("parent");
        auto* child = GameObject::Create("child", parent->transform());
        AddProbe(parent, "parent");
        AddProbe(child, "child");
        gCalls.clear();
        tc.act(parent, child);
        EXPECT_EQ(gCalls, tc.expected);
    }
}

TEST_F(Lifecycle, ObjectNeverActivatedGetsNoCallsAtAll) {
    auto* go = GameObject::Create("never");
    go->SetActive(false);
    go->AddComponent<Probe>();
    Frames(3);
    // Destroying an object that never woke brings no OnDestroy either, so an OnDestroy hook may
    // count on Awake having run.
    Object::Destroy(go);
    Frames(1);
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(Lifecycle, AwakeWaitsForTheFirstActivationAndStartForTheNextFrame) {
    auto* go = GameObject::Create("late");
    go->SetActive(false);
    AddProbe(go, "late");
    gCalls.clear();
    // Repeating the inactive state must not count as an activation.
    go->SetActive(false);
    Frames(1);
    EXPECT_TRUE(gCalls.empty());
    go->SetActive(true);
    EXPECT_EQ(gCalls, (Calls{"late.Awake", "late.OnEnable"}));
}

// A component added during Update starts at the next start point and is not updated in that frame.
class Spawner : public Component {
public:
    void Update() override {
        if (!done) {
            done = true;
            AddProbe(GameObject::Create("spawned"), "spawned");
        }
    }
    // Without this guard every Update would spawn another object, and the second frame's log would
    // hold a further Awake and OnEnable.
    bool done = false;
};

TEST_F(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    GameObject::Create("spawner")->AddComponent<Spawner>();
    Time::SetTimeScale(0);  // no fixed steps: only the frame calls
    Frames(1);
    // No per-frame call reaches a component before its Start.
    EXPECT_EQ(gCalls, (Calls{"spawned.Awake", "spawned.OnEnable"}));
    gCalls.clear();
    Frames(1);
    EXPECT_EQ(gCalls, (Calls{"spawned.Start", "spawned.Update", "spawned.LateUpdate"}));
}

TEST_F(Lifecycle, StartsRunInTheOrderComponentsWereEnabled) {
    // Created in reverse alphabetical order, so that ordering by name could not pass for ordering
    // by enabling.
    AddProbe(GameObject::Create("b"), "b");
    AddProbe(GameObject::Create("a"), "a");
    gCalls.clear();
    Time::SetTimeScale(0);
    Frames(1);
    // Each phase finishes for both objects before the next phase begins.
    EXPECT_EQ(gCalls, (Calls{"b.Start", "a.Start", "b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredAndRefReadsNullAfterwards) {
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    AddProbe(parent, "parent");
    AddProbe(child, "child");
    gCalls.clear();
    // These can be tested after the frame, when the raw pointers above no longer point at live
    // objects.
    Ref<GameObject> p = parent, c = child;
    Object::Destroy(parent);
    Object::Destroy(parent);  // twice is harmless
    EXPECT_TRUE(p);           // still there until the end of the frame
    EXPECT_TRUE(gCalls.empty());
    Time::SetTimeScale(0);
    Frames(1);
    EXPECT_FALSE(p);
    EXPECT_FALSE(c);
    // The doomed objects still go through the whole frame, Start included, because the destroy
    // takes effect after LateUpdate. Both OnDisable calls then come before either OnDestroy,
    // parent first each time.
    EXPECT_EQ(gCalls, (Calls{"parent.Start", "child.Start", "parent.Update", "child.Update",
                             "parent.LateUpdate", "child.LateUpdate", "parent.OnDisable", "child.OnDisable",
                             "parent.OnDestroy", "child.OnDestroy"}));
    Object::Destroy(p.Get());  // null: ignored
}

TEST_F(Lifecycle, DestroyWithDelayUsesScaledTime) {
    auto* go = GameObject::Create("timed");
    Ref<GameObject> r = go;
    Object::Destroy(go, 0.5f);
    Frames(20);  // 0.33 s
    EXPECT_TRUE(r);
    // Now 40 frames have passed, about 0.67 s, which is beyond the 0.5 s delay.
    Frames(20);
    EXPECT_FALSE(r);
}

// A destroy hook reads its sibling: the whole batch runs its hooks before anything is freed.
class ReadsSibling : public Component {
public:
    Ref<GameObject> sibling;
    // Points to a string owned by the test, which must outlive the component. Null switches the
    // recording off.
    std::string* seen = nullptr;
    void Reflect(FieldVisitor& v) override { Field(v, "sibling", sibling); }
    void OnDestroy() override {
        if (GameObject* s = sibling.Get(); s && seen) *seen = s->Name();
    }
};

TEST_F(Lifecycle, SceneTeardownRunsEveryHookBeforeFreeingAnything) {
    std::string seen;
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    auto* hook = a->AddComponent<ReadsSibling>();
    hook->sibling = b;
    hook->seen = &seen;
    Object::Destroy(b);
    // If b were freed as soon as its own hooks had run, the Ref in a's hook would read null and
    // seen would stay empty.
    Object::Destroy(a);  // b comes first in the batch
    Frames(1);
    EXPECT_EQ(seen, "b");

    seen.clear();
    // The same rule for unloading a scene. Here the hook sits on the object created later, so c
    // would be the first to go if objects were freed one by one in creation order.
    auto* c = GameObject::Create("c");
    auto* d = GameObject::Create("d");
    auto* h2 = d->AddComponent<ReadsSibling>();
    h2->sibling = c;
    h2->seen = &seen;
    SceneManager::UnloadSceneImmediate(scene);
    EXPECT_EQ(seen, "c");
}

TEST_F(Lifecycle, PersistentObjectsOutliveSceneObjectsAtQuit) {
    // The manager is created first, so creation order alone would tear it down before the level;
    // the expected log has it last.
    auto* manager = GameObject::Create("manager");
    SceneManager::DontDestroyOnLoad(manager);
    AddProbe(manager, "manager");
    AddProbe(GameObject::Create("level"), "level");
    gCalls.clear();
    Engine::Quit();
    EXPECT_EQ(gCalls,
              (Calls{"level.OnDisable", "level.OnDestroy", "manager.OnDisable", "manager.OnDestroy"}));
}

TEST_F(Lifecycle, BadCallsLogAndChangeNothing) {
    LogCapture log;
    auto* parent = GameObject::Create("parent");
    auto* child = GameObject::Create("child", parent->transform());
    // Accepting this would close a loop in the hierarchy, so the call must fail and leave the
    // parent as a root.
    parent->transform()->SetParent(child->transform());
    EXPECT_EQ(parent->transform()->Parent(), nullptr);
    EXPECT_TRUE(log.HasErrorContaining("its own child"));

    Object::Destroy(child);
    Frames(1);
    EXPECT_EQ(parent->transform()->ChildCount(), 0);
    Object::Destroy(parent);
    // The destroy is still pending, so the pointer can be used, but the object already refuses new
    // components.
    EXPECT_EQ(parent->AddComponent<Probe>(), nullptr);
    EXPECT_TRUE(log.HasErrorContaining("destroyed game object 'parent'"));
    EXPECT_EQ(GameObject::Create("x")->AddComponent("NoSuchType"), nullptr);
    EXPECT_TRUE(log.HasError("Unknown component type 'NoSuchType' on 'x'"));
}

TEST_F(Lifecycle, InstantiateCopiesFieldsAndRemapsInternalReferences) {
    auto* root = GameObject::Create("zombie");
    auto* arm = GameObject::Create("arm", root->transform());
    arm->transform()->SetLocalPosition({1, 2, 3});
    auto* rootProbe = AddProbe(root, "root");
    auto* hook = arm->AddComponent<ReadsSibling>();
    hook->sibling = root;  // inside the copied tree: remapped
    auto* outside = GameObject::Create("outside");
    auto* ref2 = root->AddComponent<ReadsSibling>();
    ref2->sibling = outside;  // outside: kept
    (void)rootProbe;
    gCalls.clear();

    GameObject* copy = Instantiate(root, Vector3{10, 0, 0}, Quaternion::Identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "zombie");
    EXPECT_EQ(gCalls, (Calls{"root.Awake", "root.OnEnable"}));  // label copied before Awake
    Transform* copyArm = copy->transform()->Find("arm");
    ASSERT_NE(copyArm, nullptr);
    // The arm keeps its local offset (1, 2, 3) under a root placed at (10, 0, 0) without rotation,
    // which gives (11, 2, 3).
    EXPECT_EQ(copyArm->Position(), (Vector3{11, 2, 3}));
    EXPECT_EQ(copyArm->gameObject()->GetComponent<ReadsSibling>()->sibling.Get(), copy);
    EXPECT_EQ(copy->GetComponent<ReadsSibling>()->sibling.Get(), outside);
}

// Claims the single slot in Awake, so adding it to an active object is enough to register or be
// refused.
class Manager : public Component, public Singleton<Manager> {
public:
    void Awake() override { CreateSingleton(); }
};

TEST_F(Lifecycle, SingletonRefusesASecondAndForgetsADestroyedOne) {
    LogCapture log;
    auto* first = GameObject::Create("First");
    first->AddComponent<Manager>();
    auto* second = GameObject::Create("Second");
    second->AddComponent<Manager>();
    EXPECT_TRUE(log.HasError("Instance of this singleton already exists! New: Second | Existing: First"));
    Frames(1);
    EXPECT_EQ(Manager::Instance()->gameObject(), first);
    Object::Destroy(first);
    Frames(1);
    // Manager has no cleanup of its own, yet the slot must read null after the destroy so that a
    // later one can claim it.
    EXPECT_EQ(Manager::Instance(), nullptr);
    GameObject::Create("Third")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance()->gameObject()->Name(), "Third");
}

TEST_F(Lifecycle, FixedStepsFollowScaledTimeWithACap) {
    auto* go = GameObject::Create("physics");
    AddProbe(go, "f");
    // Counts and then clears, so each result covers only the frames run since the previous count.
    auto countFixed = [] {
        int n = 0;
        for (auto& c : gCalls) n += c == "f.FixedUpdate";
        gCalls.clear();
        return n;
    };
    gCalls.clear();
    Frames(5, 0.05);  // 0.25 s of 0.02 s steps
    // 0.25 / 0.02 is 12.5, so twelve whole steps run and the half step does not.
    EXPECT_EQ(countFixed(), 12);
    Time::SetTimeScale(0);
    Frames(10, 0.05);
    EXPECT_EQ(countFixed(), 0);
    Time::SetTimeScale(1);
    // Uncapped, 5 s would ask for 250 steps of 0.02 s in a single frame.
    Frames(1, 5.0);  // a long hitch runs at most the cap
    EXPECT_EQ(countFixed(), Time::MaxFixedStepsPerFrame());
}

TEST_F(Lifecycle, StateHashFollowsTransforms) {
    auto* go = GameObject::Create("a");
    std::uint64_t h1 = Engine::StateHash();
    go->transform()->SetPosition({0, 1, 0});
    std::uint64_t h2 = Engine::StateHash();
    go->transform()->SetPosition({0, 0, 0});
    EXPECT_NE(h1, h2);
    // Moving back restores the first hash, so it depends on the present state and not on the moves
    // that led there.
    EXPECT_EQ(Engine::StateHash(), h1);
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// Far deeper than a scene may nest: destroying it walks the whole chain without recursion.
TEST_F(Lifecycle, DestroyingAVeryDeepHierarchyReachesEveryObject) {
    constexpr int kDepth = 20'000;
    GameObject* root = GameObject::Create("root");
    Transform* parent = root->transform();
    // Each new object becomes the parent of the next, so the loop ends with parent at the bottom
    // of the chain. Only that object gets a probe, and its OnDestroy shows that the walk got all
    // the way down.
    for (int i = 0; i < kDepth; ++i) parent = GameObject::Create("n", parent)->transform();
    AddProbe(parent->gameObject(), "deepest");
    Ref<GameObject> last = parent->gameObject();
    gCalls.clear();
    Object::Destroy(root);
    Frames(1);
    EXPECT_FALSE(last.Get());
    EXPECT_NE(std::find(gCalls.begin(), gCalls.end(), "deepest.OnDestroy"), gCalls.end());
}

}  // namespace
}  // namespace bw
