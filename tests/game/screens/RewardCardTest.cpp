/*
 * Checks the reward cards one at a time, built from their templates with the managers running but
 * without loading a level. A card is first initialized with its item or amount, then counted up,
 * saved, copied, sold or destroyed, and the outcome is read from its texts, the inventories or the
 * cash counter. Inventories and cash carry over between the cases of a loop, so the expectations
 * are relative to a value read just before the action.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/items/WeaponSave.h"
#include "game/screens/OnScreenRewardArmor.h"
#include "game/screens/OnScreenRewardCharm.h"
#include "game/screens/OnScreenRewardDisplayCurrency.h"
#include "game/screens/OnScreenRewardLoot.h"
#include "game/screens/OnScreenRewardWeapon.h"
#include "tests/game/screens/EndScreenFixture.h"

namespace Brackwater::UI {
namespace {

class RewardCards : public test::EndScreenTest {
protected:
    void SetUp() override {
        EndScreenTest::SetUp();
        StartManagers();
    }
    // T has to match the card type on the named template. The result is null when the template
    // yields no object.
    template <typename T>
    static T* Card(const std::string& name) {
        bw::GameObject* go = bw::Template::Instantiate("templates/screens/" + name + ".json");
        return go ? go->GetComponent<T>() : nullptr;
    }
    // An unset text reads as "(none)", so a missing field fails the comparison with a readable
    // message.
    static std::string TextOf(const bw::Ref<bw::Text>& t) { return t ? t->GetText() : "(none)"; }
};

TEST_F(RewardCards, LootAndCurrencyCardsShowTheirCountsAndAmounts) {
    auto* jade = Loot("loot_jade");  // worth 50
    struct Case {
        int count;
        std::string name, valueText;
        float value;
    };
    // The count appears in the name only above one, and the value is count times unit price: 3 x
    // 50 = 150.
    for (const Case& c : {Case{1, "翡翠", "50", 50}, Case{3, "翡翠 x3", "150", 150}}) {
        auto* card = Card<OnScreenRewardLoot>("LootCard");
        ASSERT_TRUE(card);
        card->Initialize(c.count, jade);
        EXPECT_EQ(TextOf(card->displayNameText), c.name);
        EXPECT_EQ(TextOf(card->displayValueText), c.valueText);
        EXPECT_FLOAT_EQ(card->Value(), c.value);
    }
    auto* loot = Card<OnScreenRewardLoot>("LootCard");
    loot->Initialize(1, jade);
    // The argument is a number of items, not money: 1 + 2 gives x3.
    loot->IncrementValue(2);
    EXPECT_EQ(TextOf(loot->displayNameText), "翡翠 x3");

    auto* currency = Card<OnScreenRewardDisplayCurrency>("CurrencyCard");
    ASSERT_TRUE(currency);
    // The text rounds up while the card keeps the exact amount: 2.1 shows 3, adding 0.9 makes
    // about 3.0 and still shows 3, and 0.5 more makes 3.5 and shows 4. Adding to the rounded 3
    // would have reached 4 one step too early.
    currency->Initialize(2.1f, Managers::CurrencyManager::Instance()->Cash());
    EXPECT_EQ(TextOf(currency->displayNumberText), "3");
    currency->IncrementValue(0.9f);
    EXPECT_EQ(TextOf(currency->displayNumberText), "3");
    currency->IncrementValue(0.5f);
    EXPECT_EQ(TextOf(currency->displayNumberText), "4");
}

// Saving twice adds one item, because a card remembers that it was saved. Duplicate copies the
// item, rarity and missing flag but not that memory, so the copy adds a second item.
TEST_F(RewardCards, EachItemCardHandsItsItemOverOnceAndACopyStartsUnsaved) {
    struct Case {
        const char* name;
        std::function<OnScreenReward*()> make;
        // Casts down to the concrete card without a check, so a save may only be given a card from
        // the make of the same row.
        std::function<void(OnScreenReward*)> save;
        std::function<std::size_t()> owned;
    };
    const Case cases[] = {
        {"weapon",
         [] {
             auto* c = Card<OnScreenRewardWeapon>("WeaponCard");
             c->Initialize(Weapon("shotgun_rare"), 4);
             return c;
         },
         [](OnScreenReward* c) { static_cast<OnScreenRewardWeapon*>(c)->SaveThis(false); }, OwnedWeapons},
        {"armor",
         [] {
             auto* c = Card<OnScreenRewardArmor>("ArmorCard");
             c->Initialize(Armor("armor_helm_plain"), 2);
             return c;
         },
         [](OnScreenReward* c) { static_cast<OnScreenRewardArmor*>(c)->SaveThis(true); }, OwnedArmor},
        {"charm",
         [] {
             auto* c = Card<OnScreenRewardCharm>("CharmCard");
             c->Initialize(Charm("charm_fire"));
             return c;
         },
         [](OnScreenReward* c) { static_cast<OnScreenRewardCharm*>(c)->SaveThis(false); }, OwnedCharms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnScreenReward* card = c.make();
        ASSERT_TRUE(card);
        // Set before the card is copied, so that the copy's flag shows it was carried over.
        card->SetIsMissing(true);
        const std::size_t before = c.owned();
        c.save(card);
        c.save(card);
        EXPECT_EQ(c.owned(), before + 1);
        OnScreenReward* copy = card->Duplicate();
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->IsMissing());
        EXPECT_EQ(copy->Rarity(), card->Rarity());
        c.save(copy);
        EXPECT_EQ(c.owned(), before + 2);
    }
    // The weapon went to the inventory at its level, equipped when a slot was free.
    auto& weapons = Managers::WeaponInventoryManager::Instance()->AllWeapons();
    // The newest weapon came from the copy, so level 4 here also shows that Duplicate keeps the
    // level.
    EXPECT_EQ(weapons.back()->WeaponLevel(), 4);
}

// Three jades at 50 make 150. The payment may come from the finished sale, from the destruction of
// the card or from the app quitting, but whichever comes first must be the only one. A card
// without win status pays nothing, even when destroyed.
TEST_F(RewardCards, AWonLootCardPaysItsValueExactlyOnce) {
    enum class End { SaleFinishes, DestroyedMidSale, DestroyedBeforeSale, AppQuits, NeverWon };
    struct Case {
        const char* name;
        End end;
        float paid;
    };
    const Case cases[] = {
        {"the sale finishes, then the card goes", End::SaleFinishes, 150},
        {"destroyed during the sale", End::DestroyedMidSale, 150},
        {"destroyed before its entrance ended", End::DestroyedBeforeSale, 150},
        {"the app quits with the card on screen", End::AppQuits, 150},
        {"a card that was not won", End::NeverWon, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float before = Cash()->Value();
        auto* card = Card<OnScreenRewardLoot>("LootCard");
        ASSERT_TRUE(card);
        card->Initialize(3, Loot("loot_jade"));
        if (c.end != End::NeverWon) card->SetWinStatus(true);
        // The card may be gone once its sale ends, so the clean-up below goes through a reference
        // that can be tested instead of the raw pointer.
        bw::Ref<OnScreenRewardLoot> ref(card);
        switch (c.end) {
            case End::SaleFinishes:
                card->OnEntranceAnimationCompleted();
                Frames(60);
                EXPECT_FLOAT_EQ(Cash()->Value(), before + c.paid);
                break;
            case End::DestroyedMidSale:
                card->OnEntranceAnimationCompleted();
                Frames(30);  // half a second: "Sell" is playing
                // The cash arrives only at the end of the sale; destroying the card now has to pay
                // the full amount.
                EXPECT_FLOAT_EQ(Cash()->Value(), before);
                break;
            case End::AppQuits:
                card->OnApplicationQuit();
                // Reads the stored value and not the live counter, since after a quit only what
                // was written remains.
                EXPECT_FLOAT_EQ(bw::Prefs::GetFloat("Cash"), before + c.paid);
                break;
            // Covers the card destroyed before its sale and the one not won: both go straight to
            // the destruction below.
            default:
                break;
        }
        if (ref) bw::Object::Destroy(ref->gameObject());
        // Leaves a second for a payment made on destruction to arrive, and for a mistaken second
        // one to show up in the final check.
        Frames(60);
        EXPECT_FLOAT_EQ(Cash()->Value(), before + c.paid);
    }
}

TEST_F(RewardCards, AnArmorCardsEvolutionIsItsRarityAndPicksItsFrame) {
    auto* card = Card<OnScreenRewardArmor>("ArmorCard");
    ASSERT_TRUE(card);
    // Evolution 5 is the highest one here: it maps to Astral and to index 5, the last of the six
    // frames, and the other five must be off.
    ASSERT_TRUE(card->Initialize(Armor("armor_helm_plain"), 5));
    EXPECT_EQ(card->Rarity(), OnScreenReward::ItemRarity::Astral);
    ASSERT_EQ(card->rarityObjects.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(card->rarityObjects[i]->ActiveSelf(), i == 5) << i;

    // Has to exist before Initialize runs, or the error would not be captured.
    bw::LogCapture log;
    auto* other = Card<OnScreenRewardArmor>("ArmorCard");
    // One past the last evolution is refused: Initialize returns false and logs which armor and
    // evolution were at fault.
    EXPECT_FALSE(other->Initialize(Armor("armor_helm_plain"), 6));
    EXPECT_TRUE(log.HasError(
        "OnScreenRewardArmor: armor armor_helm_plain has no detail for evolution 6; the card is skipped"));
}

}  // namespace
}  // namespace Brackwater::UI
