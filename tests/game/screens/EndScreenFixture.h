/*
 * Gives end screen tests a running game: persistent managers, a level loaded from its data, and
 * short ways to reach the win and fail screens, items, currencies and inventory counts. A test
 * that needs the managers calls StartManagers before LoadLevel, since they have to be marked to
 * survive the scene change. The currency and inventory helpers use the manager instances without a
 * null check and therefore work only once those are up.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/core/ScriptableCurrency.h"
#include "game/core/UICanvasManager.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/items/ScriptableArmor.h"
#include "game/items/ScriptableCharm.h"
#include "game/items/ScriptableLoot.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/screens/EndGameCanvas.h"
#include "game/screens/FailGameCanvas.h"
#include "game/screens/WinGameCanvas.h"
#include "game/screens/hud/InGameUICanvasController.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::test {

// The persistent managers the end screens pay into, and the game's item data by id.
class EndScreenTest : public ServicesTest {
protected:
    using GameManager = Managers::GameManager;
    using SceneLoadManager = Managers::SceneLoadManager;

    // Deterministic loading is a global switch, so it is turned on after the base set-up and off
    // again before the base teardown, to keep it from leaking into other tests.
    void SetUp() override {
        ServicesTest::SetUp();
        bw::SceneManager::SetDeterministicLoads(true);
    }
    void TearDown() override {
        bw::SceneManager::SetDeterministicLoads(false);
        ServicesTest::TearDown();
    }

    // Every manager the loader would have made, kept across scene loads.
    void StartManagers() {
        for (const char* path :
             {"templates/managers/CurrencyManager.json", "templates/weapons/WeaponInventoryManager.json",
              "templates/managers/ArmorInventoryManager.json",
              "templates/managers/GameObjectReferenceManager.json", "templates/managers/ADManager.json"}) {
            bw::GameObject* go = bw::Template::Instantiate(path);
            ASSERT_TRUE(go) << path;
            // Without this, the single-mode load in LoadLevel would destroy the manager together
            // with the scene it was made in.
            bw::SceneManager::DontDestroyOnLoad(go);
        }
        Frames(1);
    }

    // A level scene from the game's data, loaded as the loader would, with its manager started.
    void LoadLevel(const std::string& name, int sceneCount = 1) {
        SceneLoadManager::GameLevel level;
        // The same scene name is repeated, so a count above 1 makes a level with more scenes to
        // come without needing other scene files.
        for (int i = 0; i < sceneCount; ++i) level.AllScenes.push_back({name});
        SceneLoadManager::SetGameLevelOn(level);
        bw::SceneManager::LoadSceneAsync(name, bw::LoadSceneMode::Single);
        // Loading takes several frames, so this polls for at most 300. The scene name is compared
        // too, because a started manager from the previous level would otherwise end the wait too
        // soon.
        for (int i = 0; i < 300; ++i) {
            Frames(1);
            GameManager* gm = GameManager::Instance();
            if (gm && gm->HasStarted() && gm->gameObject()->GetScene()->Name() == name) return;
        }
        // FAIL returns from this helper only; the calling test carries on unless it checks for a
        // fatal failure.
        FAIL() << "the level " << name << " did not start";
    }

    // Null while no canvas manager exists, so callers can ask before a level is loaded.
    static UI::WinGameCanvas* Win() {
        auto* screens = UI::UICanvasManager::Instance();
        return screens ? screens->GetCanvasOfType<UI::WinGameCanvas>() : nullptr;
    }
    static UI::FailGameCanvas* Fail() {
        auto* screens = UI::UICanvasManager::Instance();
        return screens ? screens->GetCanvasOfType<UI::FailGameCanvas>() : nullptr;
    }

    // The id is the file name without its extension, and the returned pointer does not own the
    // asset.
    static GeneralGameplay::ScriptableWeapon* Weapon(const std::string& id) {
        return bw::AssetDatabase::Load<GeneralGameplay::ScriptableWeapon>("data/weapons/" + id + ".json")
            .get();
    }
    static GeneralGameplay::ScriptableArmor* Armor(const std::string& id) {
        return bw::AssetDatabase::Load<GeneralGameplay::ScriptableArmor>("data/armor/" + id + ".json").get();
    }
    static GeneralGameplay::ScriptableCharm* Charm(const std::string& id) {
        return bw::AssetDatabase::Load<GeneralGameplay::ScriptableCharm>("data/charms/" + id + ".json").get();
    }
    static GeneralGameplay::ScriptableLoot* Loot(const std::string& id) {
        return bw::AssetDatabase::Load<GeneralGameplay::ScriptableLoot>("data/loot/" + id + ".json").get();
    }
    static ScriptableCurrency* Cash() { return Managers::CurrencyManager::Instance()->Cash().get(); }
    static ScriptableCurrency* Skulls() { return Managers::CurrencyManager::Instance()->Skulls().get(); }

    static std::size_t OwnedWeapons() {
        return Managers::WeaponInventoryManager::Instance()->AllWeapons().size();
    }
    static std::size_t OwnedCharms() {
        return Managers::WeaponInventoryManager::Instance()->AllCharmsInInventory().size();
    }
    static std::size_t OwnedArmor() {
        return Managers::ArmorInventoryManager::Instance()->AllArmorSaves().size();
    }
};

}  // namespace Brackwater::test
