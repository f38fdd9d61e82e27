/*
 * Checks what the hub screen shows for a given place in a run, and how its intro holds the player
 * and hides the currency counters. Enter sets the run state and the tutorial pref, builds the
 * screens from their template and activates the hub canvas; the tests then read widget state
 * through hud. HubIntro adds a live player, spawned before Enter so that the intro finds one to
 * hold. The table tests call Restart after a case, and the next case fills the raw pointers again.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Text.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/core/UICanvasManager.h"
#include "game/hub/SewerBaseCanvasController.h"
#include "game/hub/SewerLevelDisplayElement.h"
#include "game/screens/hud/CurrencyCanvas.h"
#include "tests/game/hub/HubFixture.h"

namespace Brackwater::test {
namespace {

using Managers::GameManager;
using Managers::SceneLoadManager;
using SewerGameplay::UI::SewerBaseCanvasController;
using SewerGameplay::UI::SewerLevelDisplayElement;
using LevelType = SceneLoadManager::LevelType;

// The hub's screen registry from its template, in world `world` at level `level` of a world whose level 3
// is a raid and whose last level is the boss.
class HubScreen : public ServicesTest {
protected:
    // The world set in Enter is held behind static calls, not by the fixture, so without this
    // reset it could leak into the next test.
    void TearDown() override {
        ServicesTest::TearDown();
        SceneLoadManager::ResetRunState();
    }
    // World, level and tutorial pref go in before the template is built, so they are in place when
    // the screen opens. An ASSERT here leaves just this function, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    void Enter(int world, int level, int levelCount) {
        SceneLoadManager::GameWorld w;
        w.WorldName = "运河";
        w.PuckMaterial = "materials/puck_canal.json";
        for (int i = 0; i < levelCount; ++i) {
            SceneLoadManager::GameLevel l;
            // The raid check comes first, so a four-level world would end in a raid and have no
            // boss.
            l.Type = i == 3 ? LevelType::Raid : i == levelCount - 1 ? LevelType::Boss : LevelType::Basic;
            w.AllLevels.push_back(l);
        }
        SceneLoadManager::SetGameWorldOn(w);
        bw::Prefs::SetInt(GameManager::kDoneTutorialKey, 1);
        GameManager::SetWorldOnCurrent(world);
        GameManager::SetWorldLevelOn(level);
        bw::GameObject* root = bw::Template::Instantiate("templates/hub/HubScreens.json");
        ASSERT_TRUE(root);
        screens = root->GetComponent<UI::UICanvasManager>();
        hud = screens->ActivateCanvas<SewerBaseCanvasController>();
        ASSERT_TRUE(hud);
        Frames(2);
    }
    // Each marker as "P" (past), "C" (current) or "F" (future), with "b" or "r" for a boss or raid mark.
    std::vector<std::string> Strip() const {
        std::vector<std::string> out;
        for (const auto& ref : hud->Markers()) {
            const SewerLevelDisplayElement* m = ref.Get();
            auto on = [](const bw::Ref<bw::GameObject>& o) { return o.Get() && o.Get()->ActiveSelf(); };
            // F means that neither the past nor the current object is active; the future object
            // itself is not looked at.
            std::string s = on(m->pastLevelObject) ? "P" : on(m->currentLevelObject) ? "C" : "F";
            if (on(m->bossDisplayObject)) s += "b";
            if (on(m->raidDisplayObject)) s += "r";
            out.push_back(s);
        }
        return out;
    }
    static std::string TextOf(const bw::Ref<bw::Text>& t) { return t.Get() ? t.Get()->GetText() : "(none)"; }

    UI::UICanvasManager* screens = nullptr;
    SewerBaseCanvasController* hud = nullptr;
};

TEST_F(HubScreen, TheStripShowsTheBlockOfSixLevelsThePlayerIsIn) {
    struct Case {
        int level, levels;
        std::vector<std::string> strip;
    };
    // A block starts at the level rounded down to a multiple of six. Level 7 of 10 starts at 6, so
    // the strip holds levels 6 to 9: one past, the current one, one future and the boss. In the
    // six-level world, raid 3 and boss 5 share a strip.
    for (const Case& c :
         {Case{7, 10, {"P", "C", "F", "Fb"}}, Case{0, 10, {"C", "F", "F", "Fr", "F", "F"}},
          Case{5, 10, {"P", "P", "P", "Pr", "P", "C"}}, Case{3, 6, {"P", "P", "P", "Cr", "F", "Fb"}}}) {
        SCOPED_TRACE(std::to_string(c.level) + " of " + std::to_string(c.levels));
        ASSERT_NO_FATAL_FAILURE(Enter(0, c.level, c.levels));
        EXPECT_EQ(Strip(), c.strip);
        EXPECT_EQ(TextOf(hud->areaDisplayText), SewerBaseCanvasController::AreaText(c.level, c.levels));
        // Levels count from zero in code and from one on the label: level 7 of world 0 reads 1-8.
        EXPECT_EQ(TextOf(hud->worldDisplayText), "世界 1-" + std::to_string(c.level + 1));
        EXPECT_EQ(TextOf(hud->worldNameText), "运河");
        Restart();
    }
}

TEST_F(HubScreen, TheCountKeepsItsUnclosedTags) {
    EXPECT_EQ(SewerBaseCanvasController::AreaText(3, 10), "<size=60></color>3<color=white></size>/10");
}

// The intro with the hub's player standing by.
class HubIntro : public HubScreen {
protected:
    void SpawnPlayer() {
        player = SpawnHubPlayer({})->GetComponent<Player::PlayerController>();
        Frames(2);
    }
    bool PlayerHeld() const { return !player->PlayerMovementController()->CanMove(); }
    bool CountersHidden() const { return screens->GetCanvasOfType<UI::CurrencyCanvas>()->IsHidden(); }

    Player::PlayerController* player = nullptr;
};

TEST_F(HubIntro, PlaysOnTheFirstVisitInANewWorldAndHoldsThePlayerUntilItsSignal) {
    struct Case {
        std::optional<int> lastShown;
        int world;
        bool plays;
    };
    // With no world recorded, the intro stays off and nothing is stored, so the pref reads back as
    // -1. A recorded 0 in world 1 plays it and leaves 1 stored.
    for (const Case& c : {Case{std::nullopt, 0, false}, Case{0, 1, true}, Case{1, 1, false}}) {
        SCOPED_TRACE(std::to_string(c.lastShown.value_or(-1)) + " in world " + std::to_string(c.world));
        if (c.lastShown) bw::Prefs::SetInt(SewerBaseCanvasController::kLastWorldShownKey, *c.lastShown);
        SpawnPlayer();
        ASSERT_NO_FATAL_FAILURE(Enter(c.world, 0, 6));
        EXPECT_EQ(hud->IsIntroRunning(), c.plays);
        EXPECT_EQ(PlayerHeld(), c.plays);
        EXPECT_EQ(CountersHidden(), c.plays);
        EXPECT_EQ(hud->startLevelParent.Get()->ActiveSelf(), !c.plays);
        Frames(200);  // past the intro's end
        EXPECT_FALSE(hud->IsIntroRunning());
        EXPECT_FALSE(PlayerHeld());
        EXPECT_FALSE(CountersHidden());
        EXPECT_TRUE(hud->startLevelParent.Get()->ActiveSelf());
        EXPECT_EQ(bw::Prefs::GetInt(SewerBaseCanvasController::kLastWorldShownKey, -1),
                  c.plays ? c.world : c.lastShown.value_or(-1));
        Restart();
    }
}

TEST_F(HubIntro, ItsHoldsGoWithTheScreen) {
    bw::Prefs::SetInt(SewerBaseCanvasController::kLastWorldShownKey, 0);
    SpawnPlayer();
    ASSERT_NO_FATAL_FAILURE(Enter(1, 0, 6));
    ASSERT_TRUE(PlayerHeld());
    // The screen goes in mid-intro, so it must release its holds itself; otherwise the player
    // would stay frozen with nothing left to free it.
    bw::Object::Destroy(hud->gameObject());
    Frames(1);
    EXPECT_FALSE(PlayerHeld());
    EXPECT_FALSE(CountersHidden());
    // The world is recorded when the intro ends, not when it starts, so a cut-off intro leaves the
    // old 0.
    EXPECT_EQ(bw::Prefs::GetInt(SewerBaseCanvasController::kLastWorldShownKey), 0);
}

}  // namespace
}  // namespace Brackwater::test
