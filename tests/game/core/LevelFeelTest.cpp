#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/feedback/Haptics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/combat/KillComboController.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerWeaponManagementController.h"
#include "game/core/AudioManager.h"
#include "game/core/CameraControl.h"
#include "game/core/CurrencyManager.h"
#include "game/core/GameManager.h"
#include "game/core/HapticManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/core/ScriptableCurrency.h"
#include "game/core/UICanvasManager.h"
#include "game/core/WorldGameSettingsHandler.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/items/WeaponLoadout.h"
#include "game/screens/hud/CurrencyCanvas.h"
#include "game/screens/hud/InGameUICanvasController.h"
#include "game/screens/hud/WeaponSlot.h"
#include "game/screens/settings/ConstantCanvas.h"
#include "game/world/pickups/GroundCollectable.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"
#include "tests/game/core/LevelBootFixture.h"

namespace Brackwater {
namespace {

using Managers::AudioManager;
using Managers::CameraControl;
using Managers::GameManager;
using Managers::SceneLoadManager;
using Managers::WorldGameSettingsHandler;

class LevelFeel : public test::LevelBootTest {};

TEST_F(LevelFeel, ALevelPlaysItsMusicOnTheStoredVolumesAndFilmsPlay) {
    bw::Prefs::SetFloat("MusicLevel", 0.4f);
    bw::Prefs::SetFloat("SFXLevel", 0.7f);
    bw::LogCapture log;
    GameManager* gm = BootIntoLevel();
    ASSERT_NE(gm, nullptr);
    EXPECT_FLOAT_EQ(bw::AudioSystem::GetBus("bus:/Music").Volume(), 0.4f);
    EXPECT_FLOAT_EQ(bw::AudioSystem::GetBus("bus:/SFX").Volume(), 0.7f);
    const auto& started = bw::AudioSystem::StartedEvents();
    EXPECT_EQ(std::count(started.begin(), started.end(), "event:/Music/Main"), 1);

    CameraControl* camera = CameraControl::Instance();
    ASSERT_NE(camera, nullptr);
    ASSERT_NE(camera->GetCamera("PreGame"), nullptr);
    EXPECT_TRUE(camera->GetCamera("PreGame")->Camera->Enabled());
    // The player's follow point reached the in-game camera.
    auto* player = Player::PlayerController::Instance();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(camera->inGameCamera->follow.Get(),
              player->PlayerMovementController()->CameraTargetTransform());

    gm->SetGameState(GameManager::GameState::InGame);
    Frames(2);
    EXPECT_TRUE(camera->GetCamera("InGame")->Camera->Enabled());
    EXPECT_EQ(bw::VirtualCamera::Live(), camera->GetCamera("InGame")->Camera.Get());
    EXPECT_EQ(log.CountErrors(), 0);
    for (const auto& e : log.Entries())
        if (e.level == bw::LogLevel::Error) ADD_FAILURE() << e.message;
}

// The loading screen pauses the sound while it shows; the loader's hand-over lets it play again.
TEST_F(LevelFeel, TheFirstLevelIsHeardOnceTheLoaderHandsOver) {
    GameManager* gm = BootIntoLevel();
    ASSERT_NE(gm, nullptr);
    EXPECT_EQ(bw::SceneManager::GetActiveScene()->Name(), "Tutorial_1");
    EXPECT_FALSE(bw::AudioSystem::Paused());
    auto* audio = AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    EXPECT_EQ(audio->MusicEventInstance().State(), bw::PlaybackState::Playing);
    // The music is the level's one looping voice; its play position moves as frames pass.
    auto* backend = dynamic_cast<bw::SilentAudioBackend*>(bw::AudioSystem::Backend());
    ASSERT_NE(backend, nullptr);
    auto loopPositions = [&] {
        std::vector<double> at;
        for (const auto& [id, voice] : backend->Voices())
            if (voice.loop && !voice.finished) at.push_back(voice.position);
        return at;
    };
    const std::vector<double> before = loopPositions();
    ASSERT_FALSE(before.empty());
    Frames(30);
    const std::vector<double> after = loopPositions();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_GT(after[0], before[0]);
}

TEST_F(LevelFeel, TheSettingsOverlayPausesBlocksAndMuffles) {
    GameManager* gm = BootIntoLevel();
    ASSERT_NE(gm, nullptr);
    auto overlays = bw::FindObjectsOfType<UI::ConstantCanvas>(true);
    ASSERT_EQ(overlays.size(), 1u);  // created once by the loader and kept
    UI::ConstantCanvas* overlay = overlays[0];
    auto* audio = AudioManager::Instance();
    auto* movement = Player::PlayerController::Instance()->PlayerMovementController();
    int adPause = 0;
    gm->AddPause(&adPause);  // an ad's pause is registered with the level too

    overlay->cogButton->OnClick.Raise();
    EXPECT_TRUE(overlay->IsOpen());
    EXPECT_EQ(bw::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(movement->IsStopped());
    EXPECT_EQ(audio->TargetMusicMuffle(), 1.0f);
    Frames(30);
    EXPECT_GT(audio->CurrentMusicMuffle(), 0.4f);  // eases in real time while paused

    overlay->volumeSlider->SetValue(0.25f);
    EXPECT_FLOAT_EQ(bw::Prefs::GetFloat("SFXLevel", -1), 0.25f);
    overlay->hapticToggle->SetIsOn(false);
    EXPECT_FALSE(WorldGameSettingsHandler::IsHapticEnabled());
    EXPECT_FALSE(overlay->hapticToggleOn->ActiveSelf());
    EXPECT_TRUE(overlay->hapticToggleOff->ActiveSelf());

    overlay->exitButton->OnClick.Raise();
    EXPECT_FALSE(overlay->IsOpen());
    EXPECT_EQ(bw::Time::TimeScale(), 1.0f);  // even with the ad's pause still registered
    EXPECT_FALSE(movement->IsStopped());
    EXPECT_EQ(audio->TargetMusicMuffle(), 0.0f);
    gm->RemovePause(&adPause);
}

// The first level played headless: the player fires on its own at the zombies that come for it, and every
// sound event the level started is listed.
TEST_F(LevelFeel, TheFirstLevelSoundsOfShotsKillsPickUpsAndMusic) {
    bw::Prefs::SetInt("DoneTutorial", 1);
    bw::LogCapture log;
    GameManager* gm = BootIntoLevel();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(bw::SceneManager::GetActiveScene()->Name(), "World1_Level1_1");
    auto* registry = Managers::ZombieManager::Instance();
    ASSERT_NE(registry, nullptr);
    const std::size_t zombies = registry->RegisteredCount();
    ASSERT_GT(zombies, 1u);
    gm->SetGameState(GameManager::GameState::InGame);
    // The player walks up the level; zombies wake and chase, and the first falls to its gun.
    auto* player = Player::PlayerController::Instance();
    // It stands its ground with the first pistol: what is heard matters here, not whether it lives.
    int survive = 0;
    player->PlayerHealthController()->AddInvincibilityBlocker(&survive, false);
    const bw::Vector3 start = player->transform()->Position();
    for (int f = 0; f < 3600 && registry->RegisteredCount() == zombies; ++f) {
        if (f < 600) player->transform()->SetPosition(start + bw::Vector3(0, 0, f * 0.04f));
        Frames(1);
    }
    ASSERT_LT(registry->RegisteredCount(), zombies) << "no zombie was shot within a minute";
    // What it dropped flies to the player. The player's loot sphere does not report pick-ups yet, so the
    // test makes its call.
    Frames(60);
    for (auto* pickUp : bw::FindObjectsOfType<GeneralGameplay::GroundCollectable>())
        pickUp->OnPlayerEnteredZone(*player->PlayerInteractionController());
    Frames(240);
    const auto& started = bw::AudioSystem::StartedEvents();
    const std::set<std::string> heard(started.begin(), started.end());
    for (const char* e : {"event:/Music/Main", "event:/SFX/Weapons/Equip", "event:/SFX/Weapons/Pistol",
                          "event:/SFX/Zombie/Death", "event:/SFX/Pickup/Skull", "event:/SFX/Pickup/Coin"})
        EXPECT_TRUE(heard.count(e)) << e << " was never played";
    for (const std::string& e : heard) EXPECT_TRUE(bw::AudioSystem::HasEvent(e)) << e;
    // The shots vibrated with their preset, and so did the pick-ups.
    std::set<int> vibrated;
    for (const auto& p : bw::Haptics::History()) vibrated.insert(p.pattern.index);
    EXPECT_TRUE(vibrated.count(2)) << "no shot vibrated";
    EXPECT_TRUE(vibrated.count(0)) << "no pick-up vibrated";
    EXPECT_EQ(std::count(started.begin(), started.end(), "event:/Music/Main"), 1);
    for (const auto& e : log.Entries())
        if (e.level == bw::LogLevel::Error) ADD_FAILURE() << e.message;
}

// A forced loadout reset that leaves fewer weapons empties the buttons of the ones that went.
TEST_F(LevelFeel, AForcedLoadoutResetClearsTheButtonsOfWeaponsThatWent) {
    bw::Prefs::SetInt("DoneTutorial", 1);
    GameManager* gm = BootIntoLevel();
    ASSERT_NE(gm, nullptr);
    auto* hud = UI::UICanvasManager::Instance()->GetCanvasOfType<UI::InGameUICanvasController>();
    ASSERT_NE(hud, nullptr);
    auto* inventory = Managers::WeaponInventoryManager::Instance();
    auto* belt = Player::PlayerController::Instance()->PlayerWeaponManagementController();
    for (const char* id : {"pistol_rare", "shotgun_common", "sniper_epic"}) {
        if (!inventory->LoadoutEquipped()->HasSpace()) break;
        inventory->AddWeaponAndSave(inventory->GetWeaponFromID(id), 2, 0, true, 0, 0,
                                    bw::AnalyticsReason::Other, 0);
    }
    Frames(2);
    ASSERT_NE(belt->Weapon(1), nullptr);
    ASSERT_NE(hud->weaponSlots[1]->CurrentWeapon(), nullptr);

    Managers::WeaponInventoryManager::WeaponLoadout::Slots kept;
    kept.fill(Managers::WeaponInventoryManager::WeaponLoadout::kEmpty);
    kept[0] = inventory->LoadoutEquipped()->WeaponInstanceIDs()[0];
    inventory->LoadoutEquipped()->ReplaceLoadout(kept);
    belt->ResetLoadoutWeapons();
    Frames(1);
    EXPECT_EQ(hud->WeaponOn(), 1);
    EXPECT_EQ(hud->weaponSlots[0]->CurrentWeapon(), belt->Weapon(0));
    for (std::size_t i = 1; i < hud->weaponSlots.size(); ++i) {
        UI::WeaponSlot* slot = hud->weaponSlots[i].Get();
        EXPECT_EQ(slot->CurrentWeapon(), nullptr) << "button " << i;
        EXPECT_TRUE(slot->offParent->ActiveSelf()) << "button " << i;
        EXPECT_FALSE(slot->onParent->ActiveSelf()) << "button " << i;
    }
}

// The level's own scene wires its win to the camera rig's confetti.
TEST_F(LevelFeel, AWinPlaysTheLevelsConfetti) {
    bw::Prefs::SetInt("DoneTutorial", 1);
    GameManager* gm = BootIntoLevel();
    ASSERT_NE(gm, nullptr);
    CameraControl* rig = CameraControl::Instance();
    ASSERT_NE(rig, nullptr);
    ASSERT_FALSE(rig->confettiSystems.empty());
    auto playing = [&] {
        int n = 0;
        for (auto& c : rig->confettiSystems) n += c && c->IsPlaying();
        return n;
    };
    gm->SetGameState(GameManager::GameState::InGame);
    Frames(30);
    EXPECT_EQ(playing(), 0);
    bw::LogCapture log;
    gm->WinGame();
    EXPECT_EQ(playing(), static_cast<int>(rig->confettiSystems.size()));
    EXPECT_EQ(log.CountErrors(), 0);
}

// The belt binds the HUD's buttons when it starts, and the combo inside the HUD pays through the counters.
TEST_F(LevelFeel, TheBeltFillsTheHudAndTheComboBurstsIntoTheCashCounter) {
    bw::Prefs::SetInt("DoneTutorial", 1);
    GameManager* gm = BootIntoLevel();
    ASSERT_NE(gm, nullptr);
    auto* screens = UI::UICanvasManager::Instance();
    auto* hud = screens->GetCanvasOfType<UI::InGameUICanvasController>();
    auto* counters = screens->GetCanvasOfType<UI::CurrencyCanvas>();
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(counters, nullptr);
    auto* belt = Player::PlayerController::Instance()->PlayerWeaponManagementController();
    ASSERT_NE(belt->Weapon(0), nullptr);
    EXPECT_EQ(hud->weaponSlots[0]->CurrentWeapon(), belt->Weapon(0));
    EXPECT_GE(hud->WeaponOn(), 1);

    // A forced loadout reset empties the buttons first and binds the new weapons again.
    belt->ResetLoadoutWeapons();
    EXPECT_EQ(hud->weaponSlots[0]->CurrentWeapon(), belt->Weapon(0));
    int bound = 0;
    for (int i = 0; i < 4; ++i) bound += belt->Weapon(i) != nullptr;
    EXPECT_EQ(hud->WeaponOn(), bound);

    auto* combo = hud->gameObject()->GetComponentInChildren<KillComboController>(true);
    ASSERT_NE(combo, nullptr);
    ASSERT_TRUE(combo->IsCounting());
    const float cash = Managers::CurrencyManager::Instance()->Cash()->Value();
    for (int i = 0; i < 15; ++i) combo->Increment();
    EXPECT_EQ(combo->killText->GetText(), "15 击败");
    EXPECT_TRUE(combo->anim->GetBool("Active"));
    for (int i = 0; i < 300 && combo->RemainingTime() > 0; ++i) Frames(1);
    EXPECT_FLOAT_EQ(counters->Outstanding(UI::CurrencyCanvas::kCash), 75);
    Frames(240);  // the coins land
    EXPECT_FLOAT_EQ(Managers::CurrencyManager::Instance()->Cash()->Value() - cash, 75);
    EXPECT_FLOAT_EQ(counters->Outstanding(UI::CurrencyCanvas::kCash), 0);
}

}  // namespace
}  // namespace Brackwater
