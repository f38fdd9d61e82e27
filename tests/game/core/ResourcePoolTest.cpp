/*
 * Checks the object pool: the order in which copies are handed out, growth, an optional upper
 * bound, and destroyed or replaced copies. The fixture builds a manager with one pool whose
 * template counts its restarts, and the tests compare the objects they get with the pool's own
 * list. Copies are handed out in rotation and the oldest is looked at first: if it is inactive it
 * is reused, otherwise the pool grows or, at its bound, restarts it. A copy is given back by
 * deactivating it.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/core/GameObjectReferenceManager.h"
#include "game/core/IPooledObject.h"
#include "game/core/ResourceManager.h"
#include "tests/support/EngineFixture.h"

namespace {

using Brackwater::Managers::GameObjectReferenceManager;
using Brackwater::Managers::ResourceManager;

// Counts how often the pool has told a copy that it was handed out. It also marks copies made from
// the fixture's template, as other templates here lack it.
class Restarts : public bw::Component, public IPooledObject {
public:
    int spawns = 0;
    void OnObjectSpawn() override { ++spawns; }
};

class ResourcePoolTest : public bw::test::EngineTest {
protected:
    // A manager with a pool "Blood" of `size` copies of a template that carries a restart part.
    ResourceManager* MakeManager(int size, int maxSize = 0) {
        bw::GameObject* prefab = bw::GameObject::Create("BloodFx");
        prefab->AddComponent<Restarts>();
        prefab->SetActive(false);
        bw::GameObject* go = bw::GameObject::Create("ResourceManager");
        // The pools are built when the manager wakes, so its object stays inactive until the pool
        // has been listed. With a maxSize of 0 the pool has no bound.
        go->SetActive(false);
        auto* manager = go->AddComponent<ResourceManager>();
        manager->pools.push_back({"Blood", prefab, size, maxSize});
        go->SetActive(true);
        return manager;
    }
    bw::GameObject* Spawn(ResourceManager* m, bw::Vector3 at = {}) { return m->SpawnFromPool("Blood", at); }
};

TEST_F(ResourcePoolTest, HandsOutInRotationAndGrowsWhenTheOldestIsBusy) {
    ResourceManager* m = MakeManager(3);
    std::vector<bw::GameObject*> built = m->GetObjectReferenceList("Blood");
    ASSERT_EQ(built.size(), 3u);
    for (auto* go : built) EXPECT_FALSE(go->ActiveSelf());

    std::vector<bw::GameObject*> got;
    // The first three requests use up the built copies. The fourth and fifth find the oldest copy
    // still active, so each adds a new one and the pool ends at five.
    for (int i = 0; i < 5; ++i) got.push_back(Spawn(m));
    EXPECT_EQ(got[0], built[0]);
    EXPECT_EQ(got[1], built[1]);
    EXPECT_EQ(got[2], built[2]);
    EXPECT_NE(got[3], got[0]);
    EXPECT_NE(got[4], got[3]);
    EXPECT_EQ(m->GetObjectReferenceList("Blood").size(), 5u);
    EXPECT_EQ(got[0]->GetComponent<Restarts>()->spawns, 1);

    // The first copy is still the oldest after the pool has grown, so once it is free it comes
    // next and the pool stays at five.
    got[0]->SetActive(false);
    EXPECT_EQ(Spawn(m), got[0]);
    EXPECT_EQ(got[0]->GetComponent<Restarts>()->spawns, 2);
    EXPECT_EQ(m->GetObjectReferenceList("Blood").size(), 5u);
}

// With size 2 and bound 3, the third request adds the last allowed copy. The first copy is then
// freed and reused, which makes the second the oldest, followed by the third.
TEST_F(ResourcePoolTest, ABoundedPoolGrowsToItsBoundThenRestartsTheOldestBusyCopy) {
    ResourceManager* m = MakeManager(2, 3);
    std::vector<bw::GameObject*> got;
    for (int i = 0; i < 3; ++i) got.push_back(Spawn(m));
    EXPECT_EQ(m->GetObjectReferenceList("Blood").size(), 3u) << "grown by one below the bound";
    got[0]->SetActive(false);
    EXPECT_EQ(Spawn(m, {1, 0, 0}), got[0]) << "a free oldest copy is taken as before";
    // Every copy busy at the bound: the oldest comes back restarted, wherever it is asked for.
    bw::GameObject* again = Spawn(m, {0, 0, 5});
    EXPECT_EQ(again, got[1]);
    EXPECT_TRUE(again->ActiveSelf());
    EXPECT_EQ(again->transform()->Position(), bw::Vector3(0, 0, 5));
    // Two restarts: one from the first hand-out and one from being taken back while busy.
    EXPECT_EQ(again->GetComponent<Restarts>()->spawns, 2);
    EXPECT_EQ(Spawn(m), got[2]);
    EXPECT_EQ(m->GetObjectReferenceList("Blood").size(), 3u);
}

// The pool has two copies, so a bound of 1 or -1 cannot hold. It is reported and ignored, and four
// requests without a return give four copies.
TEST_F(ResourcePoolTest, ABoundBelowThePoolSizeIsRefusedAndThePoolGrowsFreely) {
    for (int bound : {-1, 1}) {
        SCOPED_TRACE(bound);
        // The capture has to start before the manager is made, because the error is logged while
        // the pool is built.
        bw::LogCapture log;
        ResourceManager* m = MakeManager(2, bound);
        EXPECT_TRUE(log.HasErrorContaining("pool \"Blood\" has maxSize " + std::to_string(bound)));
        for (int i = 0; i < 4; ++i) Spawn(m);
        EXPECT_EQ(m->GetObjectReferenceList("Blood").size(), 4u);
        // Removes this round's manager and lets a frame pass, so the next bound starts without it.
        bw::Object::Destroy(m->gameObject());
        Frames(1);
    }
}

TEST_F(ResourcePoolTest, DestroyedCopyIsNeverHandedOut) {
    ResourceManager* m = MakeManager(2);
    std::vector<bw::GameObject*> built = m->GetObjectReferenceList("Blood");
    // The reference reads as null once the object is gone, which the last check relies on; a raw
    // pointer would dangle.
    bw::Ref<bw::GameObject> doomed = built[0];
    bw::Object::Destroy(built[0]);
    // Same frame as the destroy and after it has gone through.
    bw::GameObject* a = Spawn(m);
    EXPECT_NE(a, doomed.Get());
    EXPECT_EQ(a, built[1]);
    Frames(1);
    // Frees the remaining copy, so the next request comes after the destroyed one has really left
    // the scene.
    a->SetActive(false);
    bw::GameObject* b = Spawn(m);
    EXPECT_NE(b, nullptr);
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_EQ(doomed.Get(), nullptr);
}

// The position is meant in world space even with a parent: under a parent at x = 10, the copy has
// to sit at local x = -9 to appear at 1.
TEST_F(ResourcePoolTest, ParentKeepsTheRequestedWorldPosition) {
    ResourceManager* m = MakeManager(1);
    bw::GameObject* parent = bw::GameObject::Create("Zombie");
    parent->transform()->SetPosition({10, 0, 0});
    bw::GameObject* go = m->SpawnFromPool("Blood", {1, 2, 3}, parent->transform());
    EXPECT_EQ(go->transform()->Parent(), parent->transform());
    bw::Vector3 p = go->transform()->Position();
    EXPECT_FLOAT_EQ(p.x, 1);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_FLOAT_EQ(p.z, 3);
}

TEST_F(ResourcePoolTest, CopiesLiveInTheManagersScene) {
    ResourceManager* m = MakeManager(1);
    bw::Scene* other = bw::SceneManager::CreateScene("Other");
    bw::SceneManager::SetActiveScene(other);
    // Makes the single copy busy, so the request must grow the pool while another scene is active.
    // The new copy still belongs in the manager's scene.
    m->GetObjectReferenceList("Blood")[0]->SetActive(true);
    bw::GameObject* grown = Spawn(m);
    EXPECT_EQ(grown->GetScene(), m->gameObject()->GetScene());
}

// An unknown pool name is no error: the caller gets null and the log an info line.
TEST_F(ResourcePoolTest, MissingPoolLogsAndGivesNothing) {
    ResourceManager* m = MakeManager(1);
    bw::LogCapture log;
    EXPECT_EQ(m->SpawnFromPool("Casing", {}), nullptr);
    EXPECT_EQ(log.CountErrors(), 0);
    bool logged = false;
    for (const auto& e : log.Entries())
        logged = logged || (e.level == bw::LogLevel::Info && e.message == "Pool does not exist Casing");
    EXPECT_TRUE(logged);
}

// A manager found by scene search before it woke has built nothing yet.
TEST_F(ResourcePoolTest, ManagerFoundBeforeItWokeGivesNothing) {
    bw::GameObject* go = bw::GameObject::Create("ResourceManager");
    // Being inactive keeps the manager from waking, yet Instance still finds it, so a request must
    // cope with pools that were never built.
    go->SetActive(false);
    go->AddComponent<ResourceManager>()->pools.push_back({"Blood", bw::GameObject::Create("Fx"), 2});
    ResourceManager* found = ResourceManager::Instance();
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->SpawnFromPool("Blood", {}), nullptr);
}

TEST_F(ResourcePoolTest, UpdatePoolKeepsTheCountAndTheGrowthTemplate) {
    ResourceManager* m = MakeManager(2);
    // Three requests on a pool of two make it grow to three, and the update has to keep that
    // number.
    Spawn(m);
    Spawn(m);
    Spawn(m);
    bw::GameObject* other = bw::GameObject::Create("BigBlood");
    m->UpdatePool("Blood", other);
    Frames(1);
    std::vector<bw::GameObject*> now = m->GetObjectReferenceList("Blood");
    ASSERT_EQ(now.size(), 3u);
    for (auto* go : now) EXPECT_EQ(go->GetComponent<Restarts>(), nullptr);
    // With the three copies active the next request must grow the pool. The new copy carries
    // Restarts, so growth still uses the original template and not the one given to UpdatePool.
    for (auto* go : now) go->SetActive(true);
    EXPECT_NE(Spawn(m)->GetComponent<Restarts>(), nullptr);
}

TEST_F(ResourcePoolTest, WeaponLevelRollIsSeededAndRoundsHalfToEven) {
    auto* refs = bw::GameObject::Create("Refs")->AddComponent<GameObjectReferenceManager>();
    refs->WeaponLevelCurve().AddKey(0, 1);
    refs->WeaponLevelCurve().AddKey(1, 9);
    EXPECT_EQ(refs->GetRandomWeaponLevel(1234), refs->GetRandomWeaponLevel(1234));
    // Starts from a fresh curve, as adding keys to the old one would keep its slope. Two equal
    // keys make the curve flat, so the roll cannot change the result and just the rounding is
    // left: 2.5 gives 2 and 3.5 gives 4.
    refs->WeaponLevelCurve() = bw::AnimationCurve();
    refs->WeaponLevelCurve().AddKey(0, 2.5f);
    refs->WeaponLevelCurve().AddKey(1, 2.5f);
    EXPECT_EQ(refs->GetRandomWeaponLevel(7), 2);
    refs->WeaponLevelCurve() = bw::AnimationCurve();
    refs->WeaponLevelCurve().AddKey(0, 3.5f);
    refs->WeaponLevelCurve().AddKey(1, 3.5f);
    EXPECT_EQ(refs->GetRandomWeaponLevel(7), 4);
}

}  // namespace
