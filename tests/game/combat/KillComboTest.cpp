/*
 * Runs the real combo widget from its template and checks what a kill streak shows, pays and
 * heals, and how it ends. SetUp builds the services the widget reads, MakeWidget instantiates it,
 * Kill feeds it directly and RunOut steps frames until the timer is empty. A streak of 15 or more
 * then plays an exit, during which new kills go to a backup count. Tests that start another streak
 * therefore let 60 frames pass first. Two tests cover the link to the zombie registry, which is
 * otherwise bypassed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "game/combat/KillComboController.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/core/ScriptableCurrency.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/items/ArmorLoadout.h"
#include "game/items/ArmorSave.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"
#include "tests/game/core/ServicesFixture.h"

namespace {

using Brackwater::GeneralGameplay::PremiumArmorStat;
using Brackwater::GeneralGameplay::ScriptableArmor;
using Brackwater::Managers::ArmorInventoryManager;
using Brackwater::Managers::CurrencyManager;
using Brackwater::Managers::GameManager;
using Brackwater::Managers::SceneLoadManager;
using Brackwater::Managers::ZombieManager;

// The combo widget from the game's template in a level with a cash currency, a
// player and the armor manager; kills go straight to the widget unless a
// registry is asked for.
class KillCombo : public Brackwater::test::ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        bw::AssetDatabase::SetRoot(std::string(BW_SOURCE_DIR) + "/assets");
        // These are static calls that clear run state an earlier test in the same process may have
        // left behind.
        GameManager::ResetRunState();
        SceneLoadManager::ResetRunState();
        SceneLoadManager::GameLevel level;
        level.AllScenes.push_back({"Test"});
        SceneLoadManager::SetGameLevelOn(level);
        bw::GameObject::Create("GameManager")->AddComponent<GameManager>();
        cash = std::make_shared<ScriptableCurrency>();
        cash->SaveString = "TestCashAmount";
        auto* bank = bw::GameObject::Create("Currencies");
        // The object is switched off before the component is added, so waking waits for
        // SetActive(true) below. Adding it to an active object would wake it before SetCash had
        // run.
        bank->SetActive(false);  // the cash is taken at wake
        currencies = bank->AddComponent<CurrencyManager>();
        currencies->SetCash(cash);
        bank->SetActive(true);
        armor = bw::GameObject::Create("Armor")->AddComponent<ArmorInventoryManager>();
    }
    KillComboController* MakeWidget(bool withRegistry = false) {
        // The registry has to exist before the widget does, because the widget connects to it
        // while starting up. Without one, IsCounting stays false.
        if (withRegistry) registry = bw::GameObject::Create("Zombies")->AddComponent<ZombieManager>();
        bw::GameObject* w = bw::Template::Instantiate("templates/ui/combo/KillCombo.json", {}, {});
        // A template that fails to load gives null, so callers assert on the result before they
        // use combo.
        combo = w ? w->GetComponent<KillComboController>() : nullptr;
        Frames(1);
        return combo;
    }
    // Calls Increment directly, with no frames in between, so the kills of one call land at the
    // same instant and the timer does not drain between them.
    void Kill(int n) {
        for (int i = 0; i < n; ++i) combo->Increment();
    }
    // Frames until the timer has run out; the frames it took.
    int RunOut() {
        int frames = 0;
        // The limit stops the loop if the timer never drains. The slowest streak, a single kill,
        // needs under 180 frames, so a result of 1000 means a stuck timer.
        while (combo->RemainingTime() > 0 && frames < 1000) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    HealthController* MakePlayer(float health) {
        auto* go = bw::GameObject::Create("Player");
        go->AddComponent<Brackwater::Player::PlayerHealthController>();
        go->AddComponent<Brackwater::Player::PlayerController>();
        Frames(1);
        auto* h = Brackwater::Player::PlayerController::Instance()->PlayerHealthController();
        // SetMaxHealth also refills health, so the wanted starting health has to be set after it.
        h->SetMaxHealth(100);
        h->SetHealth(health);
        return h;
    }
    void WearComboHeals(int evolution) {
        auto def = std::make_shared<ScriptableArmor>();
        def->ID = "combo-helm";
        def->ThisArmorType = ScriptableArmor::ArmorType::Helm;
        def->PremiumArmorStat.ThisStat = PremiumArmorStat::Stat::ComboHeals;
        def->AllDetails.resize(1);
        bw::AssetRef<ScriptableArmor> ref;
        ref.SetRaw(def);
        // The definition goes into the manager's list before a piece is made from it.
        armor->allScriptableArmor.push_back(ref);
        // The fixture keeps its own reference, because AddArmorAndSave gets a raw pointer and a
        // test may clear allScriptableArmor while the definition is still in use.
        defs_.push_back(def);
        auto* piece = armor->AddArmorAndSave(def.get(), 1, evolution, bw::AnalyticsReason::Other);
        armor->LoadoutEquipped()->SetInventoryInstance(def->ThisArmorType, piece->InstanceID());
    }
    // Reads the animator's flag, not what is on screen. It turns false as soon as the timer runs
    // out, while the exit animation is still playing.
    bool Shown() const { return combo->anim->GetBool("Active"); }

    std::shared_ptr<ScriptableCurrency> cash;
    CurrencyManager* currencies = nullptr;
    ArmorInventoryManager* armor = nullptr;
    ZombieManager* registry = nullptr;
    KillComboController* combo = nullptr;
    std::vector<std::shared_ptr<ScriptableArmor>> defs_;
};

TEST_F(KillCombo, StreaksPayFiveCoinsPerKillFromFifteen) {
    struct Case {
        int kills;
        bool shown;
        float paid;
    };
    // The threshold is inclusive: 14 kills pay nothing, while 15 pay for the whole streak, 15 x 5
    // = 75, not just for the kills past the limit.
    const Case cases[] = {{1, false, 0}, {14, false, 0}, {15, true, 75}, {20, true, 100}, {40, true, 200}};
    ASSERT_NE(MakeWidget(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kills);
        // The currency is shared by the rows and keeps growing, so each row measures the
        // difference.
        const float before = cash->Value();
        Kill(c.kills);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(combo->killText->GetText(), std::to_string(c.kills) + " 击败");
        RunOut();
        EXPECT_FLOAT_EQ(cash->Value() - before, c.paid);
        EXPECT_FALSE(Shown());
        EXPECT_EQ(combo->CurrentCombo(), 0);
        if (c.paid > 0) {
            EXPECT_EQ(combo->bonusXPText->GetText(),
                      "<color=white>金币 </color>" + std::to_string(static_cast<int>(c.paid)) + "<sprite=0>");
            // Drawn with the cash icon at the end and no markup left in sight.
            const auto& glyphs = combo->bonusXPText->Layout().glyphs;
            if (bw::Font::Default()) {  // without a CJK font nothing is laid out
                ASSERT_FALSE(glyphs.empty());
                ASSERT_TRUE(glyphs.back().sprite);
                EXPECT_EQ(glyphs.back().sprite->name, "Cash");
                for (const auto& g : glyphs) EXPECT_NE(g.codepoint, U'<');
            }
        }
        // The next row must not begin during the exit, or its kills would go to the backup count
        // instead of a new streak.
        Frames(60);  // the exit plays out
        EXPECT_FALSE(combo->IsExiting());
    }
}

TEST_F(KillCombo, LongerStreaksDrainFaster) {
    struct Case {
        int kills;
        float seconds;
    };
    // 3 s at a rate of 1 + streak / 40.
    const Case cases[] = {{1, 3.0f / 1.025f}, {15, 3.0f / 1.375f}, {20, 2.0f}, {40, 1.5f}, {80, 1.0f}};
    ASSERT_NE(MakeWidget(), nullptr);
    for (const Case& c : cases) {
        Kill(c.kills);
        // RunOut counts whole frames at 60 per second, so the result may be late by up to one
        // frame. For 15 kills, 2.18 s is 130.9 frames and shows up as 131.
        EXPECT_NEAR(RunOut() / 60.0f, c.seconds, 1.0f / 60.0f + 1e-4f) << c.kills;
        Frames(60);
    }
}

TEST_F(KillCombo, KillsDuringTheExitSeedTheNextStreak) {
    ASSERT_NE(MakeWidget(), nullptr);
    // One kill above the threshold of 15, so the streak was shown and has an exit to play.
    Kill(16);
    RunOut();
    ASSERT_TRUE(combo->IsExiting());
    Kill(3);
    // Kills made during the exit are held back, so the finished streak's count stays at 0 until
    // the exit ends.
    EXPECT_EQ(combo->BackupCombo(), 3);
    EXPECT_EQ(combo->CurrentCombo(), 0);
    Frames(60);  // the exit clip's event
    EXPECT_FALSE(combo->IsExiting());
    EXPECT_EQ(combo->CurrentCombo(), 3);
    // Tells a new timer from one started at the kills: 60 frames at a rate of 1 + 3 / 40 would
    // take off 1.075 and leave 1.925.
    EXPECT_GT(combo->RemainingTime(), 2.0f);  // a full timer again
}

TEST_F(KillCombo, AnExitWhoseClipCannotFinishEndsByItsLength) {
    ASSERT_NE(MakeWidget(), nullptr);
    Kill(15);
    RunOut();
    ASSERT_TRUE(combo->IsExiting());
    // An inactive widget's animator does not advance, so the clip event that normally ends the
    // exit cannot arrive. The exit's own length has to end it, or later kills would stay in the
    // backup count.
    combo->gameObject()->SetActive(false);  // the HUD hid the widget mid-exit
    Frames(60);
    Kill(2);
    EXPECT_FALSE(combo->IsExiting());
    EXPECT_EQ(combo->CurrentCombo(), 2);
    combo->gameObject()->SetActive(true);
    // A streak of 2 drains at 1.05 and lasts about 2.9 s, so one second does not end it. A count
    // other than 2 would mean the old clip's event had wrongly finished an exit.
    Frames(60);
    EXPECT_EQ(combo->CurrentCombo(),
              2);  // a late clip event does not end a second exit
}

TEST_F(KillCombo, TheComboHealsOncePerStreakByPerkLevel) {
    struct Case {
        int evolution;  // of the worn combo-heal piece; -1: none worn
        float healed;
    };
    // The heal starts at evolution 3 with 10 and grows by 5 per step, while a piece at evolution 2
    // gives nothing.
    const Case cases[] = {{-1, 0}, {2, 0}, {3, 10}, {4, 15}, {5, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.evolution);
        armor->allScriptableArmor.clear();
        // A new manager starts without the piece worn in the previous row, which the loadout would
        // otherwise still hold.
        bw::Object::DestroyImmediate(armor->gameObject());
        armor = bw::GameObject::Create("Armor")->AddComponent<ArmorInventoryManager>();
        if (c.evolution >= 0) WearComboHeals(c.evolution);
        HealthController* health = MakePlayer(50);
        ASSERT_NE(MakeWidget(), nullptr);
        // Stops one short of the 20th kill, to show that the heal comes on exactly that kill and
        // not when the streak ends.
        Kill(19);
        EXPECT_FLOAT_EQ(health->Health(), 50);
        Kill(1);
        EXPECT_FLOAT_EQ(health->Health(), 50 + c.healed);
        Kill(5);  // 25: no second heal
        EXPECT_FLOAT_EQ(health->Health(), 50 + c.healed);
        RunOut();
        Frames(60);
        Kill(20);  // a new streak heals again
        EXPECT_FLOAT_EQ(health->Health(), std::min(100.0f, 50 + 2 * c.healed));
        // Destroyed at once, so the next row's PlayerController::Instance() finds its own player
        // and the old widget takes no part.
        bw::Object::DestroyImmediate(health->gameObject());
        bw::Object::DestroyImmediate(combo->gameObject());
    }
}

TEST_F(KillCombo, ADeadPlayerIsNotHealed) {
    // The strongest perk of the table, worth 20, so an unchanged 0 comes from the player being
    // dead and not from a missing perk.
    WearComboHeals(5);
    HealthController* health = MakePlayer(0);
    ASSERT_NE(MakeWidget(), nullptr);
    Kill(20);
    EXPECT_FLOAT_EQ(health->Health(), 0);
}

TEST_F(KillCombo, CountsWhatLeavesTheRegistryUntilTheWidgetIsGone) {
    ASSERT_NE(MakeWidget(true), nullptr);
    ASSERT_TRUE(combo->IsCounting());
    registry->OnZombieKilled.Raise();
    registry->OnZombieKilled.Raise();
    EXPECT_EQ(combo->CurrentCombo(), 2);
    // Destroy is deferred, so a frame has to pass before the widget is really gone. The last Raise
    // has no expectation after it: the test passes if nothing touches the destroyed widget.
    bw::Object::Destroy(combo->gameObject());
    Frames(1);
    registry->OnZombieKilled.Raise();  // an enemy dying in the teardown reaches no destroyed widget
}

TEST_F(KillCombo, WithoutARegistryTheWidgetNeverCounts) {
    ASSERT_NE(MakeWidget(), nullptr);
    EXPECT_FALSE(combo->IsCounting());
}

}  // namespace
