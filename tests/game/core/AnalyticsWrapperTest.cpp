/*
 * Checks the analytics calls by the JSON lines they produce. Single events are compared line by
 * line, while currency flows are first queued, merged when their tags agree, and sent together
 * when the queue is flushed. The later tests put a CurrencyManager in charge, which flushes on a
 * game-time interval and on focus changes, disabling and quitting. Analytics returns everything
 * sent so far in a test, so the checks count upwards instead of starting from zero after each
 * step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/ScriptableCurrency.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::test {
namespace {

using Managers::CurrencyManager;
using nlohmann::json;
using GA = GameAnalyticsEventManager;

std::shared_ptr<ScriptableCurrency> MakeCurrency(const std::string& name, const std::string& key) {
    // Each call makes a separate asset, even for a name already used; flows are told apart by
    // asset, not by display name. SaveString is the preferences key under which the balance is
    // stored.
    auto c = std::make_shared<ScriptableCurrency>();
    c->DisplayName = name;
    c->SaveString = key;
    return c;
}

class AnalyticsWrapper : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        skulls = MakeCurrency("Skulls", "SkullsAmount");
        keys = MakeCurrency("Keys", "KeysAmount");
    }

    // A manager that owns skulls and keys.
    CurrencyManager* StartManager() {
        auto* go = bw::GameObject::Create("Currencies");
        // The object stays inactive until both currencies are assigned, so the manager finds them
        // when it starts.
        go->SetActive(false);
        auto* manager = go->AddComponent<CurrencyManager>();
        manager->SetSkulls(skulls);
        manager->SetKeys(keys);
        // Captures the log until this function returns, which covers the activation on the next
        // line.
        bw::LogCapture quiet;  // the other currencies are not needed here
        go->SetActive(true);
        return manager;
    }

    std::shared_ptr<ScriptableCurrency> skulls, keys;
};

TEST_F(AnalyticsWrapper, EachOperationSendsItsFixedForm) {
    struct Case {
        // Each row pairs a call with the lines it must send, in order. One call can send more than
        // one: StartGameplay(3) reports the start of play and then the level.
        std::function<void()> send;
        std::vector<const char*> lines;
    };
    const Case cases[] = {
        {[] { GA::MenuLoaded(); }, {R"({"kit":"progress","event":"main_menu_loaded"})"}},
        {[] { GA::MainMenuLoaded(); }, {R"({"kit":"progress","event":"main_menu_loaded"})"}},
        {[] { GA::StartGameplay(3); },
         {R"({"kit":"progress","event":"gameplay_started"})",
          R"({"kit":"progress","event":"level_started","level":3})"}},
        {[] { GA::WinLevel(); }, {R"({"kit":"progress","event":"level_completed"})"}},
        {[] { GA::FailLevel(10); },
         {R"({"kit":"progress","event":"level_failed","reason":"Die","completion":0.2})"}},
        {[] { GA::FailLevel(std::nullopt); },
         {R"({"kit":"progress","event":"level_failed","reason":"Die","completion":0.0})"}},
        {[] { GA::StartMission("Mission_3"); },
         {R"({"kit":"progress","event":"mission_started","id":"Mission_3"})"}},
        {[] { GA::WinMission("Mission_3"); },
         {R"({"kit":"progress","event":"mission_completed","id":"Mission_3","reward":""})"}},
        {[] { GA::FailMisison("Mission_3"); },
         {R"({"kit":"progress","event":"mission_failed","id":"Mission_3"})"}},
        {[] { GA::OnRVOpportunitySuggested("Revive"); },
         {R"({"kit":"progress","event":"rewarded_ad_suggested","placement":"Revive","placementType":"Default"})"}},
        {[] { GA::StartTutorialStep(6); },
         {R"({"kit":"progress","event":"tutorial_step_started","step":6})"}},
        {[] { GA::CompleteTutorialStep(); }, {R"({"kit":"progress","event":"tutorial_step_completed"})"}},
        {[] { GA::FailTutorialStep(); }, {R"({"kit":"progress","event":"tutorial_step_failed"})"}},
        {[] { GA::OnCheckpoint("World_0_Complete"); },
         {R"({"kit":"progress","event":"checkpoint","id":"World_0_Complete"})"}},
        {[] { GA::ItemObtained("Pistol", 2, AnalyticsReason::Progression); },
         {R"({"kit":"progress","event":"item_obtained","id":"Pistol","level":2,"reason":"Progression","reasonCode":3})"}},
        {[] { GA::ItemUpgraded("Pistol", 3, AnalyticsReason::RewardedVideoAd); },
         {R"({"kit":"progress","event":"item_upgraded","upgradeType":"Upgrade","id":"Pistol","level":3,
              "reason":"RewardedVideoAd","reasonCode":0})"}},
        {[] { GA::ItemConsumed("Helm", 1); },
         {R"({"kit":"progress","event":"item_consumed","id":"Helm","level":1,"reason":"Other","reasonCode":5})"}},
        {[] { GA::DesignEvent("Win:4:1"); }, {R"({"kit":"progress","event":"design","id":"Win:4:1"})"}},
        {[] { GA::SetAudioStatus(false); }, {R"({"kit":"progress","event":"design","id":"Audio:False"})"}},
        {[] { GA::OnBonusObjectOpened(bw::BonusObjectType::Chest, "Crate", "Cash"); },
         {R"({"kit":"progress","event":"bonus_object_opened","type":"Chest","name":"Crate","reward":"Cash"})"}},
        {[] { GA::ADEvent(bw::AdAction::Show, bw::AdAnalyticsType::RewardedVideo, "Revive"); },
         {R"({"kit":"ads","event":"ad","action":"Show","adType":"RewardedVideo","network":"TOLVANE","placement":"Revive"})"}},
    };
    // FailLevel divides the current sub-level by the number of levels it is given: 2 / 10 yields
    // the completion of 0.2 in the table. It is set before the loop because the calls in the table
    // run only there.
    Managers::GameManager::SetSubLevelOnCurrent(2);
    // Index of the first line not yet checked. Lines from earlier rows stay in the result, so each
    // row has to add exactly its own number of lines.
    std::size_t seen = 0;
    for (const Case& c : cases) {
        c.send();
        auto lines = Analytics();
        // Stops the test on a mismatch, because the next line indexes into lines and relies on
        // this size.
        ASSERT_EQ(lines.size(), seen + c.lines.size()) << c.lines[0];
        // Both sides are parsed JSON, so key order and line breaks in the expected text do not
        // matter.
        for (const char* expected : c.lines) EXPECT_EQ(lines[seen++], json::parse(expected));
    }
}

TEST_F(AnalyticsWrapper, FailLevelInAWorldWithoutLevelsIsLoggedAndSendsZero) {
    bw::LogCapture log;
    // With zero levels there is nothing to divide by, so a completion of 0 is sent along with the
    // error instead of the event being dropped.
    GA::FailLevel(0);
    EXPECT_TRUE(log.HasError(
        "GameAnalyticsEventManager.FailLevel: the current world has no levels; sending a completion of 0"));
    EXPECT_EQ(Analytics("level_failed").at(0)["completion"], 0.0);
}

TEST_F(AnalyticsWrapper, FlowsMergeOnlyWithTheSameCurrencyTypeIdAndReason) {
    // A second asset that happens to carry the same display name must not merge with the first.
    auto otherSkulls = MakeCurrency("Skulls", "BossSkullsAmount");
    for (int i = 0; i < 5; ++i)
        GA::AddCurrencyEvent(skulls, 1.0f, "Gameplay", "Pickup", AnalyticsReason::Other);
    // The gain and the loss share currency, tags and reason, so they merge into one entry of 1 - 1
    // = 0. That entry stays in the queue although nothing is left of its amount.
    GA::AddCurrencyEvent(keys, 1.0f, "Sewer", "Challenge", AnalyticsReason::Other);
    GA::AddCurrencyEvent(keys, -1.0f, "Sewer", "Challenge", AnalyticsReason::Other);
    GA::AddCurrencyEvent(otherSkulls, 2.0f, "Gameplay", "Pickup", AnalyticsReason::Other);
    GA::AddCurrencyEvent(skulls, 4.0f, "Gameplay", "Pickup", AnalyticsReason::RewardedVideoAd);
    GA::AddCurrencyEvent(skulls, 8.0f, "Gameplay", "Pickup2", AnalyticsReason::Other);
    // Joined texts alike ("Gameplay"+"Pickup" and "GameplayP"+"ickup") are different tags.
    GA::AddCurrencyEvent(skulls, 16.0f, "GameplayP", "ickup", AnalyticsReason::Other);

    const auto& queued = GA::AllEvents();
    // Eleven calls leave six entries, kept in the order in which each combination first appeared.
    ASSERT_EQ(queued.size(), 6u);
    const float amounts[] = {5.0f, 0.0f, 2.0f, 4.0f, 8.0f, 16.0f};
    for (std::size_t i = 0; i < queued.size(); ++i) EXPECT_EQ(queued[i].Amount(), amounts[i]) << i;
    EXPECT_EQ(queued[2].Currency(), otherSkulls);

    skulls->SetValue(30.0f);  // the final amount is the balance at the flush
    GA::ClearCurrencyEvents();
    EXPECT_TRUE(GA::AllEvents().empty());
    auto flows = Analytics("resource_flow");
    ASSERT_EQ(flows.size(), 6u);
    EXPECT_EQ(flows[0],
              json::parse(R"({"kit":"progress","event":"resource_flow","flow":"Source","currency":"Skulls",
        "amount":5.0,"finalAmount":30.0,"itemType":"Gameplay","itemId":"Pickup","reason":"Other","reasonCode":5})"));
    // A net amount of 0 is sent as a sink; the source above had a positive amount.
    EXPECT_EQ(flows[1]["flow"], "Sink");
    EXPECT_EQ(flows[1]["amount"], 0.0);
    EXPECT_EQ(flows[3]["reason"], "RewardedVideoAd");

    GA::ClearCurrencyEvents();  // an empty queue sends nothing
    EXPECT_EQ(Analytics("resource_flow").size(), 6u);
}

TEST_F(AnalyticsWrapper, ChangingAKeyFieldChangesWhatARecordMergesWith) {
    GA::CurrencyEvent a(skulls, 1.0f, "Gameplay", "Pickup", AnalyticsReason::Other);
    GA::CurrencyEvent b(skulls, 2.0f, "Gameplay", "Chest", AnalyticsReason::Other);
    // Only the item ID differs here, and that is enough to keep the two records apart.
    EXPECT_FALSE(a.Equals(b));
    b.SetItemID("Pickup");
    // The amounts 1 and 2 differ and do not stand in the way: they are not part of the match, and
    // joining adds them to 3.
    EXPECT_TRUE(a.TryJoin(b));
    EXPECT_EQ(a.Amount(), 3.0f);
    b.SetCurrency(keys);
    EXPECT_FALSE(a.TryJoin(b));
    // A refused join leaves the amount untouched.
    EXPECT_EQ(a.Amount(), 3.0f);
}

TEST_F(AnalyticsWrapper, BadFlowsAreLoggedAndNotQueued) {
    bw::LogCapture log;
    // Two kinds of bad input, a missing currency and an amount that is not a number. Each costs
    // one logged error and leaves the queue empty.
    GA::AddCurrencyEvent(nullptr, 1.0f, "Gameplay", "Pickup", AnalyticsReason::Other);
    GA::AddCurrencyEvent(skulls, std::nanf(""), "Gameplay", "Pickup", AnalyticsReason::Other);
    EXPECT_TRUE(GA::AllEvents().empty());
    EXPECT_TRUE(
        log.HasError("GameAnalyticsEventManager.AddCurrencyEvent: no currency asset (Gameplay/Pickup); the "
                     "flow is not reported"));
    EXPECT_EQ(log.CountErrors(), 2);

    // A currency unloaded before the flush: its flow is dropped with an error, the others still go.
    auto gone = MakeCurrency("Gone", "GoneAmount");
    GA::AddCurrencyEvent(gone, 1.0f, "Gameplay", "Pickup", AnalyticsReason::Other);
    GA::AddCurrencyEvent(skulls, 1.0f, "Gameplay", "Pickup", AnalyticsReason::Other);
    // This is the last owning pointer. The error expected at the flush shows that a queued flow
    // does not keep its currency alive, so the currency has to be checked again when the flow is
    // sent.
    gone.reset();
    GA::ClearCurrencyEvents();
    EXPECT_TRUE(
        log.HasError("GameAnalyticsEventManager.ClearCurrencyEvents: the currency of a flow "
                     "(Gameplay/Pickup) was unloaded; the flow is dropped"));
    // Only the skulls flow arrives; the dropped one does not hold it back.
    EXPECT_EQ(Analytics("resource_flow").size(), 1u);
}

TEST_F(AnalyticsWrapper, OnlyFlowsWithAnItemIdAreQueued) {
    skulls->IncrementValue(1.0f, "Gameplay", "", AnalyticsReason::Other);
    EXPECT_TRUE(GA::AllEvents().empty());
    // Changing a balance queues the flow by itself, so code that uses IncrementValue does not call
    // AddCurrencyEvent as well.
    skulls->IncrementValue(1.0f, "Gameplay", "KillCombo", AnalyticsReason::Other);
    ASSERT_EQ(GA::AllEvents().size(), 1u);
    EXPECT_EQ(GA::AllEvents()[0].Currency(), skulls);
}

TEST_F(AnalyticsWrapper, ManagerFlushesEveryTenSecondsOfGameTime) {
    StartManager();
    skulls->IncrementValue(1.0f, "Gameplay", "Pickup", AnalyticsReason::Other);
    Frames(99, 0.1);  // 9.9 s
    EXPECT_TRUE(Analytics("resource_flow").empty());
    // Carries the same tags as the first pickup, so both merge into one entry and go out as a
    // single flow of 2.
    skulls->IncrementValue(1.0f, "Gameplay", "Pickup", AnalyticsReason::Other);
    // Two more frames bring the time to 10.1 s, just past the interval.
    Frames(2, 0.1);
    auto flows = Analytics("resource_flow");
    ASSERT_EQ(flows.size(), 1u);
    EXPECT_EQ(flows[0]["amount"], 2.0);
    EXPECT_EQ(flows[0]["finalAmount"], 2.0);

    // Stopped game time holds the next flush back.
    keys->IncrementValue(1.0f, "Sewer", "Challenge", AnalyticsReason::Other);
    // At a time scale of 0 the 200 frames, 20 s of unscaled time, add nothing to the manager's
    // timer, so the keys flow stays queued.
    bw::Time::SetTimeScale(0.0f);
    Frames(200, 0.1);
    EXPECT_EQ(Analytics("resource_flow").size(), 1u);
    bw::Time::SetTimeScale(1.0f);
    // Another 10 s of running game time complete the interval and release it.
    Frames(100, 0.1);
    EXPECT_EQ(Analytics("resource_flow").size(), 2u);
}

TEST_F(AnalyticsWrapper, ManagerStoresAndFlushesOnFocusQuitAndDisable) {
    struct Case {
        const char* what;
        std::function<void(CurrencyManager*)> act;
    };
    // Quit last: it unloads every scene.
    const Case cases[] = {
        {"focus lost", [](CurrencyManager*) { bw::Engine::SetFocus(false); }},
        {"focus gained", [](CurrencyManager*) { bw::Engine::SetFocus(true); }},
        {"disabled", [](CurrencyManager* m) { m->SetEnabled(false); }},
        {"quit", [](CurrencyManager*) { bw::Engine::Quit(); }},
    };
    // Each action must add exactly one flow to those of the cases before it, so the expected total
    // rises by one per row.
    int sent = 0;
    for (const Case& c : cases) {
        // Quitting destroys the manager along with its scene. A bw::Ref then tests false, whereas
        // a plain pointer would still look usable at the clean-up below.
        bw::Ref<CurrencyManager> manager = StartManager();
        Frames(1);
        keys->IncrementValue(0.5f, "Sewer", "Challenge", AnalyticsReason::Other);
        c.act(manager.Get());
        EXPECT_EQ(static_cast<int>(Analytics("resource_flow").size()), ++sent) << c.what;
        // The same action must also have stored the balance; reading the preferences directly
        // shows that it got there without a further frame.
        EXPECT_EQ(bw::Prefs::GetFloat("KeysAmount"), keys->Value()) << c.what;
        // Removed at once and not at the end of a frame, so the next case does not start a second
        // manager beside this one.
        if (manager) bw::Object::DestroyImmediate(manager->gameObject());
        // New assets replace the ones the old manager worked with, so a case does not inherit
        // in-memory state from the one before.
        keys = MakeCurrency("Keys", "KeysAmount");
        skulls = MakeCurrency("Skulls", "SkullsAmount");
    }
}

}  // namespace
}  // namespace Brackwater::test
