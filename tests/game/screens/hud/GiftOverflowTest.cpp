/*
 * Runs a package's coroutine against a gift popup, from the question put to the player until the
 * package stops running. SetUp builds one fixed bundle and a live screen registry holding the
 * popup; a test then calls RunToQuestion and answers by declining, by pressing the ad button or by
 * reporting the ad as completed. Payouts are read from the currency and inventory counts, and the
 * cards from AllRewards. The package ends some frames after its popup closes, so the tests run
 * frames between closing the popup and checking that the package has ended.
 */
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/UICanvasManager.h"
#include "game/items/ScriptableGift.h"
#include "game/items/ScriptableLootTable.h"
#include "game/items/WeaponSave.h"
#include "game/screens/OnScreenReward.h"
#include "game/screens/OnScreenRewardDisplayCurrency.h"
#include "game/screens/OnScreenRewardWeapon.h"
#include "game/screens/ads/RewardedADButton.h"
#include "game/screens/hud/CantHoldExtraGiftCanvas.h"
#include "game/world/ExitHoleBonusPackageController.h"
#include "tests/game/screens/EndScreenFixture.h"

namespace Brackwater::test {
namespace {

using GeneralGameplay::ExitHoleBonusPackageController;
using GeneralGameplay::ScriptableLootTable;
using UI::CantHoldExtraGiftCanvas;

// The popup in a level's screen registry with the game's card templates, opened for a full-slots gift
// whose bundle holds two cash entries, a valuable, two weapons, a charm and an armor piece.
class GiftOverflowTest : public EndScreenTest {
protected:
    void SetUp() override {
        // The managers must be running before the bundle is built, because its cash drops take
        // their currency from the CurrencyManager instance.
        EndScreenTest::SetUp();
        StartManagers();
        table = std::make_shared<ScriptableLootTable>();
        ScriptableLootTable::DropRarity bundle;
        const auto cash = Managers::CurrencyManager::Instance()->Cash();
        // Two entries of one currency, so the tests can tell merging from plain listing: 40 + 60
        // here plus the valuable's 50 must end up on a single card of 150.
        bundle.CurrencyDrops = {ScriptableLootTable::CurrencyDrop(cash, 40),
                                ScriptableLootTable::CurrencyDrop(cash, 60)};
        bundle.LootDrops = {bw::AssetRef<GeneralGameplay::ScriptableLoot>("data/loot/loot_jade.json")};  // 50
        bundle.WeaponDrops = {
            bw::AssetRef<GeneralGameplay::ScriptableWeapon>("data/weapons/pistol_rare.json"),
            bw::AssetRef<GeneralGameplay::ScriptableWeapon>("data/weapons/sniper_epic.json")};
        bundle.CharmDrops = {bw::AssetRef<GeneralGameplay::ScriptableCharm>("data/charms/charm_ammo.json")};
        bundle.ArmorDrops = {ScriptableLootTable::ArmorRarityDrop(
            bw::AssetRef<GeneralGameplay::ScriptableArmor>("data/armor/armor_helm_plain.json"), 1)};
        // This is the table's only bundle, so the tests can expect exact amounts and counts.
        table->allDrops.push_back(bundle);
        gift = std::make_shared<GeneralGameplay::ScriptableGift>();
        gift->LootTable.SetRaw(table);

        bw::GameObject* screens = bw::GameObject::Create("Screens");
        // The tree stays inactive until the end of the wiring, so the popup's fields and the
        // registry's canvas list are filled in before anything under it becomes active.
        screens->SetActive(false);
        auto* registry = screens->AddComponent<UI::UICanvasManager>();
        bw::GameObject* popup = bw::RectTransform::Create("Overflow", screens->transform())->gameObject();
        canvas = popup->AddComponent<CantHoldExtraGiftCanvas>();
        canvas->baseParent = bw::GameObject::Create("Offer", popup->transform());
        // The button sits under baseParent, so hiding the offer takes the button away with it. The
        // plain button and the ad button share one object, which is why raising OnClick on the
        // first is enough to start the ad.
        bw::GameObject* watch = bw::GameObject::Create("Watch", canvas->baseParent->transform());
        watchButton = watch->AddComponent<bw::Button>();
        canvas->rewardedButton = watch->AddComponent<Advertising::RewardedADButton>();
        canvas->openGiftParent = bw::RectTransform::Create("Opened", popup->transform())->gameObject();
        canvas->rewardLayoutTransform =
            bw::RectTransform::Create("Row", canvas->openGiftParent->transform())->transform();
        // The exit is a child of the opened view, so the player can only see it once that view is
        // active as well.
        canvas->exitButton = bw::GameObject::Create("Exit", canvas->openGiftParent->transform());
        // Pairs each card field with its template name, giving for example
        // "templates/screens/WeaponCard.json". The braced list deduces a single pair type, so the
        // four fields must share one type; the names decay to const char* and may differ in
        // length.
        for (auto [field, card] : {std::pair{&canvas->weaponDisplay, "WeaponCard"},
                                   {&canvas->currencyDisplay, "CurrencyCard"},
                                   {&canvas->charmDisplay, "CharmCard"},
                                   {&canvas->armorDisplay, "ArmorCard"}})
            field->SetPath(std::string("templates/screens/") + card + ".json");
        registry->SetAllCanvases({canvas});
        screens->SetActive(true);
        package = bw::GameObject::Create("Package")->AddComponent<ExitHoleBonusPackageController>();
        Frames(1);
    }

    // The package's run up to the overflow question.
    void RunToQuestion() {
        // DoRun receives a raw pointer, so the gift has to outlive the coroutine; the fixture's
        // shared_ptr keeps it alive for the whole test.
        run = package->StartCoroutine(package->DoRun(gift.get()));
        FramesUntil([&] { return package->WaitingForAnswer(); });
        ASSERT_TRUE(canvas->gameObject()->ActiveSelf());
        ASSERT_TRUE(canvas->baseParent->ActiveSelf());
    }
    // Tests the condition before each frame, so nothing runs if it already holds. After 600 frames
    // it gives up without failing, so callers have to check the condition again themselves.
    template <typename F>
    void FramesUntil(F done) {
        for (int i = 0; i < 600 && !done(); ++i) Frames(1);
    }
    // Cards whose entrance has played or is playing.
    int Revealed() const {
        int n = 0;
        for (const auto& ref : canvas->AllRewards()) {
            const UI::OnScreenReward* card = ref.Get();
            const bw::Animator* a = card ? card->anim.Get() : nullptr;
            // The && result is added as 1 or 0. A card with an empty reference or without an
            // animator counts as not revealed, as does one whose layer 0 is still in the "Hidden"
            // state.
            n += a && !a->GetCurrentAnimatorStateInfo(0).IsName("Hidden");
        }
        return n;
    }

    std::shared_ptr<ScriptableLootTable> table;
    std::shared_ptr<GeneralGameplay::ScriptableGift> gift;
    CantHoldExtraGiftCanvas* canvas = nullptr;
    bw::Button* watchButton = nullptr;
    ExitHoleBonusPackageController* package = nullptr;
    bw::Coroutine run;
};

TEST_F(GiftOverflowTest, DecliningHandsNothingOutAndEndsThePackage) {
    // The baselines are read before the package starts, so anything handed out while the question
    // is still open would show up as a difference too.
    const float cash = Cash()->Value();
    const std::size_t weapons = OwnedWeapons(), charms = OwnedCharms(), armor = OwnedArmor();
    RunToQuestion();
    canvas->OnNoThanksPressed();
    // The popup must close within the call itself, while the package is given frames to notice the
    // answer and finish.
    EXPECT_FALSE(canvas->gameObject()->ActiveSelf());
    FramesUntil([&] { return !package->IsRunning(); });
    EXPECT_FALSE(package->IsRunning());
    EXPECT_FLOAT_EQ(Cash()->Value(), cash);
    EXPECT_EQ(OwnedWeapons(), weapons);
    EXPECT_EQ(OwnedCharms(), charms);
    EXPECT_EQ(OwnedArmor(), armor);
    EXPECT_TRUE(canvas->AllRewards().empty());
}

// The offer's own button plays the rewarded ad (an ad ticket stands in for the video) and opens the gift.
TEST_F(GiftOverflowTest, PressingTheOffersButtonOpensTheGift) {
    // Exactly one ticket, so a balance of 0 after the press shows that the press spent it.
    Managers::CurrencyManager::Instance()->ADTickets()->SetValue(1);
    RunToQuestion();
    Frames(40);  // past the ad button's guard against a press as it appears
    watchButton->OnClick.Raise();
    EXPECT_FLOAT_EQ(Managers::CurrencyManager::Instance()->ADTickets()->Value(), 0);
    EXPECT_TRUE(canvas->openGiftParent->ActiveSelf());
    EXPECT_FALSE(canvas->baseParent->ActiveSelf());
    // Seven entries make five cards, since the two cash entries and the valuable share one.
    EXPECT_EQ(canvas->AllRewards().size(), 5u);
}

TEST_F(GiftOverflowTest, TheAdHandsOutEveryEntryAtOnceAndRevealsTheCardsBeforeTheExit) {
    const float cash = Cash()->Value();
    const std::size_t weapons = OwnedWeapons(), charms = OwnedCharms(), armor = OwnedArmor();
    RunToQuestion();
    canvas->OnRewardedADCompleted();
    canvas->OnRewardedADCompleted();  // a second grant opens nothing more
    // Read with no frame run since the grant, so the payout can't depend on the reveal. One grant
    // adds 150; if the second call paid as well, the difference would be 300.
    EXPECT_FLOAT_EQ(Cash()->Value(), cash + 40 + 60 + 50);
    EXPECT_EQ(OwnedWeapons(), weapons + 2);
    EXPECT_EQ(OwnedCharms(), charms + 1);
    EXPECT_EQ(OwnedArmor(), armor + 1);
    // Both weapons at the one level of the seed.
    const auto& owned = Managers::WeaponInventoryManager::Instance()->AllWeapons();
    // The gift's weapons are taken to be the last two in the list. The size check also keeps the
    // unsigned size() - 2 below from wrapping around.
    ASSERT_GE(owned.size(), 2u);
    EXPECT_EQ(owned[owned.size() - 1]->WeaponLevel(), owned[owned.size() - 2]->WeaponLevel());
    EXPECT_FALSE(canvas->baseParent->ActiveSelf());
    EXPECT_TRUE(canvas->openGiftParent->ActiveSelf());

    // One cash card (the two entries and the valuable), two weapon cards, a charm and an armor card, in the
    // order they were handed out, all in the popup's row.
    const auto& cards = canvas->AllRewards();
    ASSERT_EQ(cards.size(), 5u);
    auto* money = dynamic_cast<UI::OnScreenRewardDisplayCurrency*>(cards[0].Get());
    ASSERT_NE(money, nullptr);
    EXPECT_FLOAT_EQ(money->Value(), 150);
    EXPECT_NE(dynamic_cast<UI::OnScreenRewardWeapon*>(cards[1].Get()), nullptr);
    for (const auto& ref : cards)
        EXPECT_EQ(ref.Get()->transform()->Parent(), canvas->rewardLayoutTransform->transform());

    // The exit waits for the reveal: 0.15 s, then a card every 0.1 s.
    EXPECT_FALSE(canvas->exitButton->ActiveSelf());
    // No frame has passed since the gift opened, so each card must still be in its hidden state.
    EXPECT_EQ(Revealed(), 0);
    // Stays -1 until the exit is first seen, then keeps the number of cards revealed in that same
    // frame. An exit that came after three cards would leave 3, and one that never came within 120
    // frames would leave -1; both fail the check for 5.
    int revealedWhenExitCame = -1;
    for (int i = 0; i < 120 && revealedWhenExitCame < 0; ++i) {
        Frames(1);
        if (canvas->exitButton->ActiveSelf()) revealedWhenExitCame = Revealed();
    }
    EXPECT_EQ(revealedWhenExitCame, 5);
    EXPECT_TRUE(package->IsRunning());  // the package waits for the player to close the popup
    canvas->OnExitButtonPressed();
    EXPECT_FALSE(canvas->gameObject()->ActiveSelf());
    FramesUntil([&] { return !package->IsRunning(); });
    EXPECT_FALSE(package->IsRunning());
    // Checked again after the close, because leaving the popup must not hand the gift out a second
    // time.
    EXPECT_FLOAT_EQ(Cash()->Value(), cash + 150);
    EXPECT_EQ(OwnedWeapons(), weapons + 2);
}

}  // namespace
}  // namespace Brackwater::test
