#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "game/world/pickups/CollectableItem.h"
#include "game/world/pickups/CollectableSkull.h"
#include "tests/game/world/pickups/PickupFixture.h"

namespace Brackwater::test {
namespace {

using GeneralGameplay::GroundCollectable;

class GroundCollectableTest : public PickupTest {};

TEST_F(GroundCollectableTest, AStillRollingPickupBecomesCollectableAfterItsDelay) {
    auto cash = MakeCurrency("Cash");
    Coin* coin = MakeCoin(cash, {0, 50, 0});  // falling the whole time: it never rests
    EXPECT_FALSE(coin->IsCollectable());
    Frames(12);  // 0.2 s of physics
    EXPECT_FALSE(coin->IsCollectable());
    Frames(4);
    EXPECT_TRUE(coin->IsCollectable());
}

TEST_F(GroundCollectableTest, APickupThatComesToRestIsCollectableAtOnceAndTurnsKinematic) {
    MakeGround();
    auto cash = MakeCurrency("Cash");
    Coin* coin = MakeCoin(cash, {0, 0.2f, 0});
    coin->delayCollection = 1000;  // only the rest can make it collectable
    coin->launchForce = 0;
    coin->launchTorque = 0;
    FramesUntil([&] { return coin->IsCollectable(); });
    ASSERT_TRUE(coin->IsCollectable());
    EXPECT_TRUE(coin->rb->IsKinematic());
    Frames(60);  // the collision switch came after the rest: it lies on the ground layer
    EXPECT_EQ(coin->gameObject()->Layer(), GroundCollectable::kGroundLayer);
}

TEST_F(GroundCollectableTest, TheFlightStartsOnTheFirstCollectableFrameAndAcceleratesFromRest) {
    auto cash = MakeCurrency("Cash");
    Player::PlayerController* player = MakePlayer({0, 0, 20});
    Coin* coin = MakeCoin(cash, {0, 50, 0});
    coin->destroyOnCollect = false;      // kept to be looked at
    coin->OnPlayerEnteredZone(*player);  // reported long before it may fly
    Frames(3);
    EXPECT_EQ(coin->Target(), nullptr);
    FramesUntil([&] { return coin->IsCollectable(); });
    Frames(1);
    ASSERT_EQ(coin->Target(), player->PlayerInteractionController());
    EXPECT_TRUE(coin->IsGoingToPlayer());
    EXPECT_TRUE(coin->rb->IsKinematic());
    EXPECT_FALSE(coin->rb->DetectCollisions());  // taken by distance: on its way it meets nothing

    // The step grows by 0.5 units per second of flight: about 0.0083 a frame at 60 frames per second.
    const float before = coin->CollectSpeed();
    Frames(60);
    EXPECT_NEAR(coin->CollectSpeed() - before, 0.5f, 0.02f);
    coin->OnPlayerExitZone(*player);  // leaving the sphere does not stop a started flight
    FramesUntil([&] { return !coin->gameObject()->ActiveSelf(); });
    EXPECT_FLOAT_EQ(cash->Value(), 1.0f);
    // The flight kept the pick-up off the ground layer even after the collision delay ran out.
    EXPECT_EQ(coin->gameObject()->Layer(), GroundCollectable::kLooseLayer);
}

TEST_F(GroundCollectableTest, ItIsCollectedWithinFiveHundredthsOfThePointAboveThePlayer) {
    auto cash = MakeCurrency("Cash");
    Player::PlayerController* player = MakePlayer({0, 0, 0});
    Coin* coin = MakeCoin(cash, {3, 50, 0});
    coin->destroyOnCollect = false;
    int collected = 0;
    bw::Vector3 where;
    bw::Subscription s = coin->OnCollected.Subscribe([&](GroundCollectable& c) {
        ++collected;
        where = c.transform()->Position();
    });
    coin->OnPlayerEnteredZone(*player);
    FramesUntil([&] { return collected > 0; });
    ASSERT_EQ(collected, 1);
    EXPECT_LE((where - bw::Vector3{0, 0.5f, 0}).Magnitude(), 0.05f);
    EXPECT_FALSE(coin->gameObject()->ActiveSelf());
    Frames(10);
    EXPECT_EQ(collected, 1);
    EXPECT_FLOAT_EQ(cash->Value(), 1.0f);
}

TEST_F(GroundCollectableTest, APlayerDestroyedMidFlightLeavesThePickupCollectedNextFrame) {
    auto cash = MakeCurrency("Cash");
    Player::PlayerController* player = MakePlayer({0, 0, 40});
    Coin* coin = MakeCoin(cash, {0, 50, 0}, 3);
    coin->destroyOnCollect = false;
    coin->OnPlayerEnteredZone(*player);
    FramesUntil([&] { return coin->IsGoingToPlayer(); });
    bw::Object::Destroy(player->gameObject());
    Frames(2);
    EXPECT_FLOAT_EQ(cash->Value(), 3.0f);
    EXPECT_FALSE(coin->IsGoingToPlayer());
}

TEST_F(GroundCollectableTest, AutoCollectFliesFromAfarAfterOneSecond) {
    auto cash = MakeCurrency("Cash");
    MakePlayer({30, 0, 0});
    Coin* coin = MakeCoin(cash, {0, 50, 0});
    coin->SetCollectOnDrop(true);
    Frames(55);
    EXPECT_FALSE(coin->IsGoingToPlayer());
    Frames(10);
    EXPECT_TRUE(coin->IsGoingToPlayer());
}

TEST_F(GroundCollectableTest, AutoCollectWithoutAPlayerWaitsAndPaysOutOnlyWhenDestroyed) {
    auto cash = MakeCurrency("Cash");
    Coin* coin = MakeCoin(cash, {0, 50, 0}, 2);
    coin->SetCollectOnDrop(true);
    int events = 0;
    bw::Subscription s = coin->OnCollected.Subscribe([&](GroundCollectable&) { ++events; });
    Frames(120);
    EXPECT_FLOAT_EQ(cash->Value(), 0.0f);
    bw::Object::DestroyImmediate(coin->gameObject());
    EXPECT_FLOAT_EQ(cash->Value(), 2.0f);
    EXPECT_EQ(events, 0);  // the payout alone: no event, no sound, no deactivation
}

TEST_F(GroundCollectableTest, ANewLifeStartsFresh) {
    auto skulls = MakeCurrency("Skulls");
    Player::PlayerController* player = MakePlayer({0, 0, 0});
    auto* skull = MakeCoin<GeneralGameplay::CollectableSkull>(skulls, {0, 50, 0});
    skull->OnPlayerEnteredZone(*player);
    FramesUntil([&] { return !skull->gameObject()->ActiveSelf(); });
    ASSERT_FLOAT_EQ(skulls->Value(), 1.0f);
    EXPECT_FALSE(skull->IsDestroyRequested());  // skulls go back to their pool

    skull->gameObject()->SetActive(true);
    skull->transform()->SetPosition({0, 50, 0});
    skull->OnObjectSpawn();
    EXPECT_TRUE(skull->rb->DetectCollisions());  // it lands on the ground again
    EXPECT_FALSE(skull->IsCollected());
    EXPECT_EQ(skull->Target(), nullptr);
    EXPECT_FLOAT_EQ(skull->ValuePer(), 1.0f);
    Frames(10);
    EXPECT_FALSE(skull->IsCollectable());
    Frames(60);
    EXPECT_FLOAT_EQ(skulls->Value(), 1.0f);  // not collected again before the player reaches it
}

struct BeamCase {
    GeneralGameplay::CollectableItem::BeamTable table;
    int index;
    const char* tag;
};

TEST_F(GroundCollectableTest, RarityBeamTagsByKind) {
    using T = GeneralGameplay::CollectableItem::BeamTable;
    const std::vector<BeamCase> cases = {
        {T::Weapon, 0, "CommonLoot"},      {T::Weapon, 1, "UncommonLoot"},    {T::Weapon, 4, "LegendaryLoot"},
        {T::Weapon, 5, "AstralLoot"},      {T::Weapon, 6, "CommonLoot"},      {T::CharmOrLoot, 3, "EpicLoot"},
        {T::CharmOrLoot, 5, "CommonLoot"}, {T::CharmOrLoot, 6, "CommonLoot"}, {T::Armor, 2, "RareLoot"},
        {T::Armor, 5, "CommonLoot"},       {T::Armor, 6, "AstralLoot"},       {T::Armor, -1, "CommonLoot"},
    };
    for (const BeamCase& c : cases)
        EXPECT_STREQ(GeneralGameplay::CollectableItem::BeamTag(c.table, c.index), c.tag)
            << static_cast<int>(c.table) << " " << c.index;
}

// The player's loot sphere (a trigger on its body) reports pick-ups by itself: the near coin flies in, the
// far one stays.
TEST_F(GroundCollectableTest, ThePlayersLootSphereStartsTheFlightOfWhatItTouches) {
    MakeGround();
    bw::GameObject* go = bw::GameObject::Create("Player");
    go->SetActive(false);
    go->AddComponent<bw::Rigidbody>()->SetIsKinematic(true);
    auto* sphere = go->AddComponent<bw::SphereCollider>();
    sphere->SetRadius(2.5f);
    sphere->SetIsTrigger(true);
    go->AddComponent<Player::PlayerInteractionController>();
    go->AddComponent<Player::PlayerController>();
    go->SetActive(true);
    auto cash = MakeCurrency("Cash");
    bw::Ref<Coin> near = MakeCoin(cash, {1.5f, 0.2f, 0}, 2);
    Coin* far = MakeCoin(cash, {6, 0.2f, 0}, 5);
    FramesUntil([&] { return !near || near->IsCollected(); }, 240);
    EXPECT_TRUE(!near || near->IsCollected());  // a collected coin is destroyed
    EXPECT_FALSE(far->IsBeingCollected());
    EXPECT_FLOAT_EQ(cash->Value(), 2);
}

}  // namespace
}  // namespace Brackwater::test
