/*
 * Checks what pickups pay and what happens to the pooled objects around them. The fixture stands
 * up a cash manager and a resource manager with small pools; the tests then spawn pickups, let
 * them settle, report the player's zone by hand and compare currency totals and active pool
 * objects. Currencies come first in the set-up because both the manager and the skull template are
 * given them.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/combat/EnemyHealthController.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ResourceManager.h"
#include "game/items/ScriptableLoot.h"
#include "game/world/pickups/CollectableLoot.h"
#include "game/world/pickups/CollectableSkull.h"
#include "tests/game/world/pickups/PickupFixture.h"

namespace Brackwater::test {
namespace {

using GeneralGameplay::CollectableLoot;
using GeneralGameplay::CollectableSkull;
using GeneralGameplay::GroundCollectable;
using Managers::ResourceManager;

// A level with its pools (the skull, its aura, the beams) and a cash manager; every pick-up that is
// spawned is counted, and every payout is summed by currency.
class PickupPayout : public PickupTest {
protected:
    void SetUp() override {
        PickupTest::SetUp();
        cash = MakeCurrency("Cash");
        skulls = MakeCurrency("Skulls");
        bw::GameObject* m = bw::GameObject::Create("CurrencyManager");
        m->SetActive(false);
        auto* manager = m->AddComponent<Managers::CurrencyManager>();
        manager->SetCash(cash);
        manager->SetSkulls(skulls);
        m->SetActive(true);
        bw::GameObject* pools = bw::GameObject::Create("Pools");
        pools->SetActive(false);
        resources = pools->AddComponent<ResourceManager>();
        // A wave in the mixed test spawns ten skulls, the same number as given here. The beam
        // pools are given 5 although that wave has ten uncommon valuables, which is why its limit
        // for them is 10.
        resources->pools.push_back({"Skull", SkullTemplate(), 10});
        for (const char* tag : {"SkullLoot", "CommonLoot", "UncommonLoot", "RareLoot"})
            resources->pools.push_back({tag, Marker(tag), 5});
        pools->SetActive(true);
        valuable = std::make_shared<GeneralGameplay::ScriptableLoot>();
        valuable->LootName = "Ring";
        valuable->TotalValue = 5;
        valuable->Rarity = GeneralGameplay::ScriptableWeapon::ItemRarity::Uncommon;
    }

    // A bare inactive object stands in for a beam: the tests look at whether it is active, its
    // parent and its pool, not at any effect.
    bw::GameObject* Marker(const std::string& name) {
        bw::GameObject* go = bw::GameObject::Create(name);
        go->SetActive(false);
        return go;
    }

    bw::GameObject* SkullTemplate() {
        bw::GameObject* go = bw::GameObject::Create("Skull");
        go->SetActive(false);
        go->AddComponent<bw::SphereCollider>()->SetRadius(0.2f);
        go->AddComponent<bw::Rigidbody>();
        go->AddComponent<CollectableSkull>()->currency.SetRaw(skulls);
        return go;
    }

    // Initialize hands over the valuable before OnObjectSpawn starts the pickup. The loot gets a
    // raw pointer, so valuable has to outlive it; the fixture field sees to that.
    CollectableLoot* MakeLoot(bw::Vector3 at) {
        bw::GameObject* go = bw::GameObject::Create("Loot");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        go->AddComponent<bw::BoxCollider>()->SetSize({0.6f, 0.5f, 0.6f});
        go->AddComponent<bw::Rigidbody>();
        bw::GameObject* beamAt = bw::GameObject::Create("Beam", go->transform());
        auto* loot = go->AddComponent<CollectableLoot>();
        loot->lootBeamTransform = beamAt->transform();
        go->SetActive(true);
        loot->Initialize(valuable.get());
        loot->OnObjectSpawn();
        return loot;
    }

    // Counts the objects of a pool that are in use right now; zero after a collection means that
    // all of them were handed back.
    int ActiveIn(const std::string& tag) {
        int n = 0;
        for (bw::GameObject* go : resources->GetObjectReferenceList(tag)) n += go->ActiveSelf() ? 1 : 0;
        return n;
    }

    std::shared_ptr<ScriptableCurrency> cash, skulls;
    std::shared_ptr<GeneralGameplay::ScriptableLoot> valuable;
    ResourceManager* resources = nullptr;
};

TEST_F(PickupPayout, ThreeHundredMixedPickupsEachPayOnceAndThePoolsStayBounded) {
    MakeGround();
    bw::Random::InitState(7);
    Player::PlayerController* player = MakePlayer({0, 0, 0});
    int collectedEvents = 0;
    std::vector<bw::Subscription> subs;
    std::size_t beamsSeen = 0;
    // Ten waves of ten places with three pickups each make the 300. Place i = 3 in wave 4 puts the
    // coin at {-2, 0.3, 7}, the skull at z = 9 and the loot at z = 11, so the kinds start in
    // separate rows.
    for (int wave = 0; wave < 10; ++wave) {
        std::vector<GroundCollectable*> spawned;
        for (int i = 0; i < 10; ++i) {
            const bw::Vector3 at{static_cast<float>(i) - 5.0f, 0.3f, 6.0f + static_cast<float>(wave % 3)};
            spawned.push_back(MakeCoin(cash, at));
            auto* skull = resources->SpawnFromPool("Skull", at + bw::Vector3{0, 0, 2})
                              ->GetComponent<CollectableSkull>();
            skull->OnZombieLaunch({0, 0, 3});
            spawned.push_back(skull);
            CollectableLoot* loot = MakeLoot(at + bw::Vector3{0, 0, 4});
            loot->launchForce = 0.5f;
            spawned.push_back(loot);
        }
        for (GroundCollectable* p : spawned)
            subs.push_back(p->OnCollected.Subscribe([&](GroundCollectable&) { ++collectedEvents; }));
        Frames(150);  // they land, settle and show their beams
        // Counted while the pickups still lie there; after collection the beams are back and the
        // count would be 0.
        beamsSeen = std::max<std::size_t>(beamsSeen, static_cast<std::size_t>(ActiveIn("UncommonLoot")));
        for (GroundCollectable* p : spawned) p->OnPlayerEnteredZone(*player);
        // Coins and loot are destroyed once collected, so the pointers in spawned must not be
        // followed after these frames.
        Frames(240);
        // Skulls come back from the pool in later waves. A subscription kept from an earlier wave
        // would fire again for the same skull and push the count above 300.
        subs.clear();
    }
    EXPECT_EQ(collectedEvents, 300);
    EXPECT_FLOAT_EQ(skulls->Value(), 100.0f);
    // 100 coins at 1 plus 100 valuables at 5 come to 600; a pickup paid twice or missed shows up
    // in the sum.
    EXPECT_FLOAT_EQ(cash->Value(), 100.0f + 100.0f * 5.0f);
    EXPECT_GT(beamsSeen, 0u);
    // Reused, not grown without end: one wave's worth at most, and nothing left out of its pool.
    EXPECT_LE(resources->GetObjectReferenceList("Skull").size(), 10u);
    EXPECT_LE(resources->GetObjectReferenceList("UncommonLoot").size(), 10u);
    EXPECT_EQ(ActiveIn("UncommonLoot"), 0);
    EXPECT_EQ(ActiveIn("SkullLoot"), 0);
    EXPECT_EQ(ActiveIn("Skull"), 0);
}

TEST_F(PickupPayout, AValuableWithoutAWinScreenIsCashAndGivesItsBeamBack) {
    MakeGround();
    Player::PlayerController* player = MakePlayer({0, 0, 0});
    CollectableLoot* loot = MakeLoot({0, 0.3f, 4});
    // A Ref turns null when its object is destroyed, while the raw pointer would dangle, so checks
    // after the collection go through alive.
    bw::Ref<CollectableLoot> alive = loot;
    FramesUntil([&] { return loot->Beam() != nullptr; });
    // The beam is fetched now because the loot that knows it will be gone by the time the beam is
    // checked.
    bw::GameObject* beam = loot->Beam();
    ASSERT_NE(beam, nullptr);
    const auto pool = resources->GetObjectReferenceList("UncommonLoot");
    EXPECT_NE(std::find(pool.begin(), pool.end(), beam), pool.end());
    loot->OnPlayerEnteredZone(*player);
    FramesUntil([&] { return !alive || alive->IsCollected(); });
    EXPECT_FLOAT_EQ(cash->Value(), 5.0f);
    EXPECT_FALSE(beam->ActiveSelf());
    // The beam must be off the loot object by now, as that object is gone one frame later while
    // the beam belongs to the pool.
    EXPECT_EQ(beam->transform()->Parent(), nullptr);
    Frames(1);
    EXPECT_EQ(alive.Get(), nullptr);
}

TEST_F(PickupPayout, AKilledEnemysSkullIsFlungBackFromTheKillingHitAndTaggedAsADrop) {
    MakeGround();
    bw::GameObject* go = bw::GameObject::Create("Enemy");
    go->SetActive(false);
    go->transform()->SetPosition({0, 0, 5});
    auto* health = go->AddComponent<Zombies::EnemyHealthController>();
    health->resourceManagedSkullString = "Skull";
    go->SetActive(true);
    Frames(1);
    // A negative amount is damage here. The hit carries {0, 0, 10}, and the skull is expected to
    // leave at 2 units per second along -z, against it. No frame runs before the velocity is read.
    health->HurtThis(-1000, {0, 1, 5}, {0, 0, 10}, HealthController::DamageType::Base, false);
    CollectableSkull* skull = nullptr;
    for (bw::GameObject* s : resources->GetObjectReferenceList("Skull"))
        if (s->ActiveSelf()) skull = s->GetComponent<CollectableSkull>();
    ASSERT_TRUE(skull);
    // Before the regular launch of the next physics step: only the kick back from the hit.
    const bw::Vector3 v = skull->rb->Velocity();
    EXPECT_NEAR(v.x, 0, 1e-4);
    EXPECT_NEAR(v.y, 0, 1e-4);
    EXPECT_NEAR(v.z, -2, 1e-4);
    EXPECT_EQ(skull->ItemType(), "Gameplay");
    EXPECT_EQ(skull->ItemID(), "Drop");
    EXPECT_EQ(skull->FlowReason(), bw::AnalyticsReason::Progression);
}

}  // namespace
}  // namespace Brackwater::test
