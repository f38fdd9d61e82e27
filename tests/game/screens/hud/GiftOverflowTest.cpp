#include <memory>

#include "engine/core/GameObject.h"
#include "game/core/CurrencyManager.h"
#include "game/core/UICanvasManager.h"
#include "game/items/ScriptableGift.h"
#include "game/items/ScriptableLootTable.h"
#include "game/screens/hud/CantHoldExtraGiftCanvas.h"
#include "game/world/ExitHoleBonusPackageController.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::test {
namespace {

using GeneralGameplay::ExitHoleBonusPackageController;
using GeneralGameplay::ScriptableLootTable;
using UI::CantHoldExtraGiftCanvas;

// The popup in a level's screen registry, opened for a full-slots gift whose bundle holds two cash
// entries and a valuable.
class GiftOverflowTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        cash = std::make_shared<ScriptableCurrency>();
        cash->SaveString = "Cash";
        bw::GameObject* m = bw::GameObject::Create("CurrencyManager");
        m->SetActive(false);
        m->AddComponent<Managers::CurrencyManager>()->SetCash(cash);
        m->SetActive(true);

        table = std::make_shared<ScriptableLootTable>();
        ScriptableLootTable::DropRarity bundle;
        bundle.CurrencyDrops = {ScriptableLootTable::CurrencyDrop(cash, 40),
                                ScriptableLootTable::CurrencyDrop(cash, 60)};
        valuable = std::make_shared<GeneralGameplay::ScriptableLoot>();
        valuable->TotalValue = 25;
        bw::AssetRef<GeneralGameplay::ScriptableLoot> ref;
        ref.SetRaw(valuable);
        bundle.LootDrops.push_back(ref);
        table->allDrops.push_back(bundle);
        gift = std::make_shared<GeneralGameplay::ScriptableGift>();
        gift->LootTable.SetRaw(table);

        bw::GameObject* screens = bw::GameObject::Create("Screens");
        screens->SetActive(false);
        auto* registry = screens->AddComponent<UI::UICanvasManager>();
        bw::GameObject* popup = bw::GameObject::Create("Overflow", screens->transform());
        canvas = popup->AddComponent<CantHoldExtraGiftCanvas>();
        canvas->baseParent = bw::GameObject::Create("Offer", popup->transform());
        canvas->openGiftParent = bw::GameObject::Create("Opened", popup->transform());
        canvas->exitButton = bw::GameObject::Create("Exit", popup->transform());
        registry->SetAllCanvases({canvas});
        screens->SetActive(true);
        package = bw::GameObject::Create("Package")->AddComponent<ExitHoleBonusPackageController>();
        Frames(1);
    }

    // The package's run up to the overflow question.
    void RunToQuestion() {
        run = package->StartCoroutine(package->DoRun(gift.get()));
        FramesUntil([&] { return package->WaitingForAnswer(); });
        ASSERT_TRUE(canvas->gameObject()->ActiveSelf());
        ASSERT_TRUE(canvas->baseParent->ActiveSelf());
    }
    template <typename F>
    void FramesUntil(F done) {
        for (int i = 0; i < 600 && !done(); ++i) Frames(1);
    }

    std::shared_ptr<ScriptableCurrency> cash;
    std::shared_ptr<ScriptableLootTable> table;
    std::shared_ptr<GeneralGameplay::ScriptableLoot> valuable;
    std::shared_ptr<GeneralGameplay::ScriptableGift> gift;
    CantHoldExtraGiftCanvas* canvas = nullptr;
    ExitHoleBonusPackageController* package = nullptr;
    bw::Coroutine run;
};

TEST_F(GiftOverflowTest, DecliningHandsNothingOutAndEndsThePackage) {
    RunToQuestion();
    canvas->OnNoThanksPressed();
    EXPECT_FALSE(canvas->gameObject()->ActiveSelf());
    FramesUntil([&] { return !package->IsRunning(); });
    EXPECT_FALSE(package->IsRunning());
    EXPECT_FLOAT_EQ(cash->Value(), 0.0f);
}

TEST_F(GiftOverflowTest, TheAdOpensTheGiftOnceAndEveryEntryIsHandedOut) {
    RunToQuestion();
    canvas->OnRewardedADCompleted();
    canvas->OnRewardedADCompleted();  // a second grant opens nothing more
    EXPECT_FLOAT_EQ(cash->Value(), 40.0f + 60.0f + 25.0f);
    EXPECT_FALSE(canvas->baseParent->ActiveSelf());
    EXPECT_TRUE(canvas->openGiftParent->ActiveSelf());
    EXPECT_TRUE(package->IsRunning());  // the package waits for the player to close the popup
    Frames(30);
    EXPECT_TRUE(package->IsRunning());
    canvas->OnExitButtonPressed();
    EXPECT_FALSE(canvas->gameObject()->ActiveSelf());
    FramesUntil([&] { return !package->IsRunning(); });
    EXPECT_FALSE(package->IsRunning());
    EXPECT_FLOAT_EQ(cash->Value(), 125.0f);
}

}  // namespace
}  // namespace Brackwater::test
