/*
 * Tests currency balances from a change in memory to the value in the preferences store and back
 * after a restart. Assets are built by hand and handed to an inactive CurrencyManager, which loads
 * them when it wakes; later frames drive the deferred save. Most tests change cash and compare its
 * balance, the stored value and the recorded change notifications. A restart is imitated by
 * Restart, fresh assets and a new manager, in that order, so that what comes back can only come
 * from the store.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/store/Prefs.h"
#include "game/core/CurrencyManager.h"
#include "game/core/ScriptableCurrency.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::test {
namespace {

using Managers::CurrencyManager;
using CurrencyPtr = std::shared_ptr<ScriptableCurrency>;

// The store key is derived from the name: "Cash" is saved under "CashAmount". The expected error
// texts and the "HasGotGemsAmount" flag below rely on this pattern.
CurrencyPtr MakeCurrency(const std::string& name) {
    auto c = std::make_shared<ScriptableCurrency>();
    c->DisplayName = name;
    c->SaveString = name + "Amount";
    return c;
}

class Currencies : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        MakeAssets();
    }

    // Fresh assets, as a new app run loads them.
    void MakeAssets() {
        cash = MakeCurrency("Cash");
        gems = MakeCurrency("Gems");
        keys = MakeCurrency("Keys");
        changes.clear();
        // Records the cash balance after each notification. Keeping the subscription in a member
        // ties the listener, which captures the fixture, to the fixture's lifetime.
        changed = cash->ValueChanged.Subscribe([this](float v) { changes.push_back(v); });
    }

    CurrencyManager* StartManager() {
        auto* go = bw::GameObject::Create("Currencies");
        // The object stays inactive while the references go in, because the manager loads its
        // currencies once at wake and ignores setters called later.
        go->SetActive(false);
        auto* manager = go->AddComponent<CurrencyManager>();
        manager->SetCash(cash);
        manager->SetGems(gems);
        manager->SetSkulls(MakeCurrency("Skulls"));
        manager->SetBossSkulls(MakeCurrency("BossSkulls"));
        manager->SetSkullCoins(MakeCurrency("SkullCoins"));
        manager->SetKeys(keys);
        manager->SetADTickets(MakeCurrency("ADTickets"));
        manager->SetAllArmorTickets({MakeCurrency("HelmTickets"), MakeCurrency("ChestTickets")});
        go->SetActive(true);
        return manager;
    }

    static bool Stored(const CurrencyPtr& c) { return bw::Prefs::HasKey(c->SaveString); }
    // The fallback of -1 cannot be a valid balance, so a missing key is not mistaken for a stored
    // 0.
    static float StoredValue(const CurrencyPtr& c) { return bw::Prefs::GetFloat(c->SaveString, -1.0f); }

    CurrencyPtr cash, gems, keys;
    std::vector<float> changes;
    bw::Subscription changed;
};

// The second credit comes at 0.3 s. Four frames later 0.7 s have passed since the first credit but
// only 0.4 s since the second, so nothing is stored yet. Two more frames reach 0.6 s, and 99.99 is
// saved as 100.
TEST_F(Currencies, DeferredSaveWaitsHalfASecondAfterTheLastChangeAndRoundsUp) {
    StartManager();
    cash->IncrementValue(40.0f, "", "", AnalyticsReason::Other);
    Frames(3, 0.1);
    cash->IncrementValue(59.99f, "", "", AnalyticsReason::Other);  // restarts the wait
    Frames(4, 0.1);
    EXPECT_FALSE(Stored(cash));
    EXPECT_FLOAT_EQ(cash->Value(), 99.99f);
    Frames(2, 0.1);
    EXPECT_EQ(StoredValue(cash), 100.0f);
    EXPECT_EQ(cash->Value(), 100.0f);
    EXPECT_FALSE(cash->IsSavePending());
    // Each change, then the rounded balance once more.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes.back(), 100.0f);
    // The notification sent by the rounding must not schedule another save, or the count would
    // keep growing here.
    Frames(10, 0.1);
    EXPECT_EQ(changes.size(), 3u);
}

// The deferred save rounds up to whole units, so 100.001 becomes 101, but a tiny excess left by
// float addition must not cost or grant a unit. The last row checks the same for spending: 1000
// less 0.3, 0.3 and 0.4 is 999.
TEST_F(Currencies, RoundingUpIgnoresFloatDrift) {
    struct Case {
        std::vector<float> credits;
        float stored;
    };
    const std::vector<Case> cases = {
        {{99.99f}, 100.0f},
        {{100.001f}, 101.0f},
        {{0.5f}, 1.0f},
        {{3.0f}, 3.0f},
        // Ten credits of 0.1 sum to 1.0000001 in floats: one unit, not two.
        {std::vector<float>(10, 0.1f), 1.0f},
        {std::vector<float>(100, 0.01f), 1.0f},
        {{1000.0f, -0.3f, -0.3f, -0.4f}, 999.0f},
    };
    StartManager();
    for (const Case& c : cases) {
        cash->SetValue(0.0f);
        for (float credit : c.credits) cash->IncrementValue(credit, "", "", AnalyticsReason::Other);
        // 0.6 s, just past the half second the deferred save waits.
        Frames(6, 0.1);
        EXPECT_EQ(StoredValue(cash), c.stored) << c.credits.size() << " credits of " << c.credits[0];
        EXPECT_EQ(cash->Value(), c.stored);
    }
}

// The wait runs on game time, so 120 frames at scale 0 never finish it. Losing focus writes at
// once and keeps the fraction: 2.5 stays 2.5 both in the store and in memory.
TEST_F(Currencies, StoppedGameTimeHoldsTheSaveAndFocusStoresTheBalanceUnrounded) {
    StartManager();
    bw::Time::SetTimeScale(0.0f);
    cash->IncrementValue(2.5f, "", "", AnalyticsReason::Other);
    Frames(120);
    EXPECT_FALSE(Stored(cash));
    bw::Engine::SetFocus(false);
    EXPECT_EQ(StoredValue(cash), 2.5f);
    EXPECT_EQ(cash->Value(), 2.5f);
}

// IncrementValue returns the change actually applied, not the one asked for. With 5 in hand,
// asking for -8 returns -5, and a further -1 returns 0.
TEST_F(Currencies, SpendingPastTheBalanceStopsAtZeroAndReportsWhatWasSpent) {
    StartManager();
    cash->IncrementValue(5.0f, "", "", AnalyticsReason::Other);
    EXPECT_EQ(cash->IncrementValue(-8.0f, "Sewer", "GroundUnlock", AnalyticsReason::Other), -5.0f);
    EXPECT_EQ(cash->Value(), 0.0f);
    EXPECT_EQ(cash->IncrementValue(-1.0f, "Sewer", "GroundUnlock", AnalyticsReason::Other), 0.0f);
    GameAnalyticsEventManager::ClearCurrencyEvents();
    auto flows = Analytics("resource_flow");
    // The one record carries the 5 really spent and the balance after it. Neither the credit with
    // empty names nor the spend that moved nothing gets a record of its own.
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0]["flow"], "Sink");
    EXPECT_EQ(flows[0]["amount"], -5.0);
    EXPECT_EQ(flows[0]["finalAmount"], 0.0);
}

TEST_F(Currencies, AmountsThatAreNotNumbersChangeNothing) {
    StartManager();
    cash->IncrementValue(7.0f, "", "", AnalyticsReason::Other);
    // About 0.67 s, enough for the save of the 7 to finish. Otherwise it would still be pending
    // when the test checks that the bad amounts scheduled none.
    Frames(40);
    changes.clear();
    bw::LogCapture log;
    const float inf = std::numeric_limits<float>::infinity();
    for (float amount : {std::nanf(""), inf, -inf}) {
        EXPECT_EQ(cash->IncrementValue(amount, "Gameplay", "KillCombo", AnalyticsReason::Other), 0.0f);
        EXPECT_EQ(cash->Value(), 7.0f);
    }
    cash->SetValue(std::nanf(""));
    EXPECT_EQ(cash->Value(), 7.0f);
    // Three from IncrementValue and one from SetValue.
    EXPECT_EQ(log.CountErrors(), 4);
    EXPECT_TRUE(
        log.HasError("ScriptableCurrency \"CashAmount\": IncrementValue with the amount nan "
                     "(Gameplay/KillCombo); the balance "
                     "stays 7"));
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(cash->IsSavePending());
    EXPECT_TRUE(GameAnalyticsEventManager::AllEvents().empty());

    // The largest finite amounts stop at the largest float instead of overflowing.
    const float max = std::numeric_limits<float>::max();
    cash->IncrementValue(max, "", "", AnalyticsReason::Other);
    cash->IncrementValue(max, "", "", AnalyticsReason::Other);
    EXPECT_EQ(cash->Value(), max);
}

// The event belongs to the first gain ever, not to each rise from zero: after +3 and -3 the later
// +1 does not raise it again. A flag stored beside the balance carries this over a restart.
TEST_F(Currencies, FirstGainIsRememberedAcrossRuns) {
    StartManager();
    int firstCollects = 0;
    auto sub = gems->OnFirstCollect.Subscribe([&](ScriptableCurrency& c) {
        EXPECT_EQ(&c, gems.get());
        ++firstCollects;
    });
    EXPECT_FALSE(gems->HasCurrencyBeenCollected());
    gems->IncrementValue(3.0f, "", "", AnalyticsReason::Other);
    gems->IncrementValue(-3.0f, "", "", AnalyticsReason::Other);
    gems->IncrementValue(1.0f, "", "", AnalyticsReason::Other);
    EXPECT_EQ(firstCollects, 1);
    EXPECT_EQ(bw::Prefs::GetInt("HasGotGemsAmount"), 1);

    Restart();
    MakeAssets();
    StartManager();
    EXPECT_TRUE(gems->HasCurrencyBeenCollected());
    EXPECT_EQ(gems->Value(), 1.0f);  // stored on the way out
    // Cash never gained anything, so the flag is kept per currency.
    EXPECT_FALSE(cash->HasCurrencyBeenCollected());
}

TEST_F(Currencies, BalancesSurviveARestart) {
    StartManager();
    cash->IncrementValue(12.5f, "", "", AnalyticsReason::Other);
    Frames(40);                                                   // deferred save: 13
    keys->IncrementValue(2.25f, "", "", AnalyticsReason::Other);  // still waiting when the app quits
    bw::Engine::Quit();

    Restart();
    MakeAssets();
    StartManager();
    EXPECT_EQ(cash->Value(), 13.0f);
    EXPECT_EQ(keys->Value(), 2.25f);
    EXPECT_EQ(gems->Value(), 0.0f);
}

TEST_F(Currencies, StoredBalancesThatAreNotBalancesReadAsZero) {
    struct Case {
        // A plain function pointer suffices because the lambdas capture nothing. A null error
        // marks a value that must load without complaint.
        void (*store)(const std::string& key);
        float value;
        const char* error;
    };
    // A negative, infinite or non-numeric entry reads as 0 with one error that names what was
    // found. An int is accepted in place of a float as long as it is not negative, so 7 loads as
    // 7.
    const Case cases[] = {
        {[](const std::string& k) { bw::Prefs::SetFloat(k, -3.0f); }, 0.0f,
         "ScriptableCurrency \"CashAmount\": the stored balance -3 is not a balance; reading 0"},
        {[](const std::string& k) { bw::Prefs::SetFloat(k, std::numeric_limits<float>::infinity()); }, 0.0f,
         "ScriptableCurrency \"CashAmount\": the stored balance inf is not a balance; reading 0"},
        {[](const std::string& k) { bw::Prefs::SetString(k, "lots"); }, 0.0f,
         "ScriptableCurrency \"CashAmount\": the stored balance the text \"lots\" is not a balance; reading "
         "0"},
        {[](const std::string& k) { bw::Prefs::SetInt(k, -1); }, 0.0f,
         "ScriptableCurrency \"CashAmount\": the stored balance the int -1 is not a balance; reading 0"},
        {[](const std::string& k) { bw::Prefs::SetInt(k, 7); }, 7.0f, nullptr},
        {[](const std::string& k) { bw::Prefs::SetFloat(k, 4.5f); }, 4.5f, nullptr},
    };
    for (const Case& c : cases) {
        c.store(cash->SaveString);
        bw::LogCapture log;
        // Loads straight from the asset, without a manager. Each row overwrites the same key, so
        // the cases do not depend on each other.
        cash->Initialize();
        EXPECT_EQ(cash->Value(), c.value);
        if (c.error) {
            EXPECT_TRUE(log.HasError(c.error)) << c.error;
            EXPECT_EQ(log.CountErrors(), 1);
            // Left as found: only a save of the balance replaces it.
            EXPECT_TRUE(bw::Prefs::HasKey(cash->SaveString));
        } else {
            EXPECT_EQ(log.CountErrors(), 0);
        }
    }
}

// Problems in the references are reported at wake but do not stop the manager from handling the
// currencies it did get.
TEST_F(Currencies, ManagerReportsMissingAndSharedReferences) {
    bw::LogCapture log;
    auto* go = bw::GameObject::Create("Currencies");
    go->SetActive(false);
    auto* manager = go->AddComponent<CurrencyManager>();
    auto twin = MakeCurrency("Twin");
    twin->SaveString = cash->SaveString;
    manager->SetCash(cash);
    manager->SetGems(twin);
    manager->SetAllArmorTickets({nullptr});
    go->SetActive(true);
    EXPECT_TRUE(log.HasError("CurrencyManager: Skulls is not set"));
    EXPECT_TRUE(log.HasError("CurrencyManager: ADTickets is not set"));
    EXPECT_TRUE(log.HasError("CurrencyManager: AllArmorTickets[0] is not set"));
    EXPECT_TRUE(log.HasError("CurrencyManager: \"Cash\" and \"Twin\" share the store key \"CashAmount\""));
    // Five single references are unset (Skulls, BossSkulls, SkullCoins, Keys and ADTickets), one
    // armor ticket is null and one key is shared.
    EXPECT_EQ(log.CountErrors(), 7);

    manager->SetKeys(keys);
    EXPECT_TRUE(
        log.HasError("CurrencyManager: Keys set after the manager woke; currencies are loaded once at wake, "
                     "so it is ignored"));
    EXPECT_EQ(manager->Keys(), nullptr);
    // Cash and its twin; sharing a key is reported, but neither is dropped.
    EXPECT_EQ(manager->ManagedCurrencies().size(), 2u);
    Frames(2);  // the unset ones are skipped, not dereferenced
}

// The newcomer wakes as soon as its component is added, since its object is active, and logs the
// error there. The frame afterwards gives its destruction time to happen, and the instance must
// still be the first manager.
TEST_F(Currencies, SecondManagerDestroysItself) {
    CurrencyManager* first = StartManager();
    bw::LogCapture log;
    auto* go = bw::GameObject::Create("Currencies (2)");
    go->AddComponent<CurrencyManager>();
    EXPECT_TRUE(log.HasError(
        "Instance of this singleton already exists! New: Currencies (2) | Existing: Currencies"));
    Frames(1);
    EXPECT_EQ(CurrencyManager::Instance(), first);
}

}  // namespace
}  // namespace Brackwater::test
