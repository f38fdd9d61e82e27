/*
 * Checks how the currency bar turns a payout into flying icons and when the money reaches the
 * balance. SetUp wires real currencies, a currency manager and five particle emitters to a bar
 * with one visible counter. Burst calls launch capped numbers of icons, and the amount is credited
 * as they land, while a currency without an emitter is credited at once. Tests move time in frames
 * and read balances, queued analytics events and visibility.
 */
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIParticleBurst.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/screens/hud/CurrencyCanvas.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::test {
namespace {

using UI::CurrencyCanvas;

class CurrencyCanvasTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        for (const char* key : {"Cash", "Gems", "Skulls", "SkullCoins", "ADTickets", "Keys"}) {
            auto c = std::make_shared<ScriptableCurrency>();
            c->SaveString = key;
            currencies[key] = c;
        }
        bw::GameObject* m = bw::GameObject::Create("CurrencyManager");
        // Manager and bar are both created inactive and switched on after their fields are filled,
        // so neither becomes active with currencies, emitters or counters missing.
        m->SetActive(false);
        auto* manager = m->AddComponent<Managers::CurrencyManager>();
        manager->SetCash(currencies["Cash"]);
        manager->SetGems(currencies["Gems"]);
        manager->SetSkulls(currencies["Skulls"]);
        manager->SetSkullCoins(currencies["SkullCoins"]);
        manager->SetADTickets(currencies["ADTickets"]);
        m->SetActive(true);

        bw::GameObject* go = bw::GameObject::Create("Currency Bar");
        go->SetActive(false);
        go->AddComponent<bw::RectTransform>();
        go->AddComponent<bw::Canvas>();
        bar = go->AddComponent<CurrencyCanvas>();
        bar->group = go->AddComponent<bw::CanvasGroup>();
        bw::GameObject* counter = bw::GameObject::Create("CashCounter", go->transform());
        counter->AddComponent<bw::RectTransform>();
        // All five emitters aim at the same counter, since a burst needs a target to land on.
        // Captures by reference are fine here because the lambda is used only within SetUp.
        auto emitter = [&](const char* name) {
            bw::GameObject* e = bw::GameObject::Create(name, go->transform());
            e->AddComponent<bw::RectTransform>();
            auto* burst = e->AddComponent<bw::UIParticleBurst>();
            burst->SetTarget(counter->GetComponent<bw::RectTransform>());
            return burst;
        };
        bar->CashPayoutParticle = emitter("Cash");
        bar->GemPayoutParticle = emitter("Gems");
        bar->CoinPayoutParticle = emitter("Coins");
        bar->ADTicketPayoutParticle = emitter("Tickets");
        bar->SkullPayoutParticle = emitter("Skulls");
        // Only cash gets a counter, so the visibility test works on entry 0 of the list.
        CurrencyCanvas::CurrencyDisplayDetail detail;
        detail.Root = counter;
        detail.Currency.SetRaw(currencies["Cash"]);
        detail.DeactivateThisBeforeFirstCollected = false;
        bar->allDisplayDetails.push_back(std::move(detail));
        go->SetActive(true);
        Frames(1);
    }

    float Value(const char* key) { return currencies[key]->Value(); }
    // Long enough for the bursts in these tests to land completely; after 60 frames a cash burst
    // of 400 is still only partly credited.
    void Land() { Frames(180); }

    std::map<std::string, std::shared_ptr<ScriptableCurrency>> currencies;
    CurrencyCanvas* bar = nullptr;
};

struct CountCase {
    float amount;
    int cap;
    int icons;
};

TEST_F(CurrencyCanvasTest, IconCountsRoundUpToTheCap) {
    // Fractions round up, so 7.5 gives 8 icons; 400 stops at the cap; zero and negative amounts
    // give none. The gem burst below shows that gems use the cap of 35, where cash uses 25.
    const std::vector<CountCase> cases = {{7.5f, 25, 8}, {400, 25, 25}, {400, 35, 35},
                                          {0, 25, 0},    {-3, 25, 0},   {1, 35, 1}};
    for (const CountCase& c : cases)
        EXPECT_EQ(CurrencyCanvas::IconCount(c.amount, c.cap), c.icons) << c.amount;
    bar->BurstScriptableCurrency(currencies["Gems"].get(), 400, {100, 100, 0}, "", "",
                                 AnalyticsReason::Other);
    EXPECT_EQ(bar->GemPayoutParticle->BurstCount(), 35);
}

TEST_F(CurrencyCanvasTest, ABurstCreditsAsItsIconsLandAndAllOfItInTheEnd) {
    bar->BurstCash(400, {100, 100, 0}, true, "Gameplay", "Drop", AnalyticsReason::Progression);
    EXPECT_EQ(bar->CashPayoutParticle->BurstCount(), 25);
    // Nothing is credited at launch. The 400 is spread over 25 icons, 16 per icon on average, so
    // after 60 frames the balance lies strictly between 0 and 400. The final check allows a small
    // tolerance for summing float shares.
    EXPECT_FLOAT_EQ(Value("Cash"), 0.0f);
    Frames(60);
    EXPECT_GT(Value("Cash"), 0.0f);
    EXPECT_LT(Value("Cash"), 400.0f);
    Land();
    EXPECT_NEAR(Value("Cash"), 400.0f, 1e-3f);
    // The analytics flow carries the whole amount once, whatever the icons were capped to.
    const auto& queued = GameAnalyticsEventManager::AllEvents();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_FLOAT_EQ(queued[0].Amount(), 400.0f);
}

TEST_F(CurrencyCanvasTest, OverlappingBurstsShareOneOutstandingAmount) {
    bar->BurstCash(100, {100, 100, 0}, true, "", "", AnalyticsReason::Other);
    // The second burst starts while the first is still flying. The sum of 200 shows that it
    // neither drops the amount still owed nor pays it twice.
    Frames(20);
    bar->BurstCash(100, {300, 300, 0}, true, "", "", AnalyticsReason::Other);
    Land();
    EXPECT_NEAR(Value("Cash"), 200.0f, 1e-3f);
}

TEST_F(CurrencyCanvasTest, LeavingTheSceneCreditsWhatIsStillFlying) {
    bar->BurstSkulls(30, {100, 100, 0}, "", "", AnalyticsReason::Other);
    Frames(5);
    // Destruction happens within this call and no frame follows, so the bar must pay out the
    // remaining skulls while it is being destroyed. The pointer to it must not be used afterwards.
    bw::Object::DestroyImmediate(bar->gameObject());
    EXPECT_NEAR(Value("Skulls"), 30.0f, 1e-3f);
}

TEST_F(CurrencyCanvasTest, ABurstOfNothingCreditsNothingUntilAnotherLands) {
    // Zero produces no icons, so no landing can settle it. The second burst would bring out any
    // amount left owing; its false argument keeps the bar from crediting its own 5, so the balance
    // stays 0.
    bar->BurstCash(0, {100, 100, 0}, true, "", "", AnalyticsReason::Other);
    Land();
    EXPECT_FLOAT_EQ(Value("Cash"), 0.0f);
    bar->BurstCash(5, {100, 100, 0}, false, "", "", AnalyticsReason::Other);  // the caller credited it
    Land();
    EXPECT_FLOAT_EQ(Value("Cash"), 0.0f);
}

TEST_F(CurrencyCanvasTest, OtherCurrenciesAreCreditedAtOnceWithTheirTags) {
    // Keys have no emitter on the bar, so the balance is checked without running a frame. The tags
    // passed here must reach the one queued event.
    bar->BurstScriptableCurrency(currencies["Keys"].get(), 3, {0, 0, 0}, "Gameplay", "Chest",
                                 AnalyticsReason::Other);
    EXPECT_FLOAT_EQ(Value("Keys"), 3.0f);
    ASSERT_EQ(GameAnalyticsEventManager::AllEvents().size(), 1u);
    EXPECT_EQ(GameAnalyticsEventManager::AllEvents()[0].ItemID(), "Chest");
}

TEST_F(CurrencyCanvasTest, CounterOwnerListsDecideWhatShows) {
    ScriptableCurrency* cash = currencies["Cash"].get();
    bw::GameObject* counter = bar->allDisplayDetails[0].Root.Get();
    bw::GameObject* hider = bw::GameObject::Create("hider");
    bw::GameObject* shower = bw::GameObject::Create("shower");
    bar->AddForcedHider(cash, hider);
    EXPECT_FALSE(counter->ActiveSelf());
    // A shower outranks a hider: the counter reappears while the hider is still registered.
    // Removing the shower's entries lets the hider win again, and with neither left the counter
    // shows.
    bar->AddForcedShower(cash, shower);
    EXPECT_TRUE(counter->ActiveSelf());
    bar->RemoveAllCurrencyBlockers(shower);
    EXPECT_FALSE(counter->ActiveSelf());
    bar->RemoveForcedHider(cash, hider);
    EXPECT_TRUE(counter->ActiveSelf());

    // These hiders affect the whole bar through its group's alpha, not a single counter. Adding
    // the same owner twice and removing it once must bring the bar back.
    bar->AddHider(hider);
    bar->AddHider(hider);
    EXPECT_FLOAT_EQ(bar->group->Alpha(), 0.0f);
    bar->RemoveHider(hider);  // an owner counts once
    EXPECT_FLOAT_EQ(bar->group->Alpha(), 1.0f);
    EXPECT_TRUE(bar->group->BlocksRaycasts());
}

}  // namespace
}  // namespace Brackwater::test
