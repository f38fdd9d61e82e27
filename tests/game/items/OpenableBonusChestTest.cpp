/*
 * Drives a spawned bonus chest through unlocking, opening and shrinking away, and checks that the
 * gifts can supply one. Spawn loads the rare gift and hands out the chest component of its
 * instantiated prefab. The first test then advances frames by hand to look at the chest midway and
 * after its end, and the second walks six gift ids and expects the same component on each prefab.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/data/Template.h"
#include "game/items/OpenableBonusChest.h"
#include "game/items/ScriptableGift.h"
#include "tests/game/items/StoreFixture.h"

namespace Brackwater::GeneralGameplay {
namespace {

class BonusChest : public test::StoreTest {
protected:
    OpenableBonusChest* Spawn() {
        auto gift = bw::AssetDatabase::Load<ScriptableGift>("data/gifts/gift_rare.json");
        EXPECT_TRUE(gift);
        bw::GameObject* go = gift ? gift->GiftPrefab->Instantiate() : nullptr;
        return go ? go->GetComponent<OpenableBonusChest>() : nullptr;
    }
};

TEST_F(BonusChest, UnlockingDropsTheChainsAndOpeningShrinksTheChestAway) {
    OpenableBonusChest* chest = Spawn();
    ASSERT_TRUE(chest);
    // The chest object is destroyed by the end of the test, so the final check goes through this
    // reference, whose Get turns null, and not through the component pointer.
    bw::Ref<bw::GameObject> go = chest->gameObject();
    ASSERT_TRUE(chest->chainsParent.Get());
    ASSERT_TRUE(chest->spawnPosition.Get());
    chest->UnlockThis();
    Frames(1);
    EXPECT_FALSE(chest->chainsParent.Get());
    chest->UnlockThis();  // nothing left to remove

    ScriptableLootTable::DropRarity drop;
    chest->OpenThis(nullptr, drop, 7);
    Frames(30, 0.02f);  // 0.6 s: still shrinking
    ASSERT_TRUE(go.Get());
    const float half = go->transform()->LocalScale().x;
    EXPECT_GT(half, 0.0f);
    EXPECT_LT(half, 1.0f);

    bw::LogCapture log;
    chest->OpenThis(nullptr, drop, 7);  // a second claim while it shrinks
    EXPECT_TRUE(log.HasError("OpenableBonusChest: 'gift_chest_rare' is already open; nothing more drops"));
    // With the 30 frames above this makes 90 steps of 0.02 s, or 1.8 s since opening, and the
    // refused second claim must not stop the removal.
    Frames(60, 0.02f);
    EXPECT_FALSE(go.Get());
}

TEST_F(BonusChest, EveryGiftHasAChestThatCanBeOpened) {
    for (const char* id : {"common", "uncommon", "rare", "epic", "legendary", "tutorial"}) {
        SCOPED_TRACE(id);
        auto gift = bw::AssetDatabase::Load<ScriptableGift>(std::string("data/gifts/gift_") + id + ".json");
        ASSERT_TRUE(gift);
        ASSERT_TRUE(gift->GiftPrefab.Get());
        bw::GameObject* go = gift->GiftPrefab->Instantiate();
        ASSERT_TRUE(go);
        EXPECT_TRUE(go->GetComponent<OpenableBonusChest>());
    }
}

}  // namespace
}  // namespace Brackwater::GeneralGameplay
