/*
 * Takes a level from waiting through play to win or loss and keeps the player's progress in stored
 * counters. Update starts play on a press; WinGame moves the sub-level counter on and either loads
 * the next sub-level or completes the level, while LoseGame leaves the counters as they are.
 * SetGameState is the common path for state changes: it saves, switches canvases and tells
 * listeners. The cached counters, playtime and reload flag are static, as a scene load replaces
 * the manager, and the reset hooks at the end clear them.
 */
#include "game/core/GameManager.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/WallClock.h"
#include "engine/store/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerHealthController.h"
#include "game/combat/player/PlayerMovementController.h"
#include "game/core/AudioManager.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/core/MiscUtility.h"
#include "game/core/SceneLoadManager.h"
#include "game/core/TransitionCanvas.h"
#include "game/core/UICanvasManager.h"
#include "game/hub/LevelStartArea.h"
#include "game/items/ArmorInventoryManager.h"
#include "game/items/WeaponInventoryManager.h"
#include "game/screens/FailGameCanvas.h"
#include "game/screens/WinGameCanvas.h"
#include "game/screens/hud/InGameUICanvasController.h"

namespace Brackwater::Managers {

BW_COMPONENT(GameManager);
namespace {

// One stored int counter with a cache that holds -1 until first use.
struct Counter {
    const char* key;
    int cache = -1;
    // Reads the store once, then answers from the cache. -1 can mark an empty cache because Set
    // never stores a negative value.
    int Get() {
        if (cache == -1) cache = bw::Prefs::GetCounter(key, 0);
        return cache;
    }
    void Set(int value) {
        value = std::clamp(value, 0, bw::Prefs::kCounterMax);
        cache = value;
        bw::Prefs::SetInt(key, value);
    }
};

// The keys name the saved progress: changing one would make its counter start from the default of
// 0 again.
Counter gWorldOn{"WorldOnCurrent"};
Counter gLevelOn{"LevelOnCurrent"};
Counter gSubLevelOn{"SubLevelOnCurrent"};
Counter gActualLevel{"ActualLevelCurrent"};
Counter gTrackingLevel{"AnalyticsTrackingLevelCurrent"};
Counter gRawLevels{"RawLevelsPlayed"};
Counter gLootOffset{"LootOffset"};
int gPlayerSeed = -1;

// Day of the month plus milliseconds plus 1: the 14th at 250 ms gives 265. The range is 2 to 1031,
// clear of the 0 and -1 that PlayerSeed uses as marks.
int MakePlayerSeed() {
    using namespace std::chrono;
    auto now = bw::WallClock::LocalNow();
    std::time_t t = system_clock::to_time_t(now);
    std::tm parts{};
    gmtime_r(&t, &parts);  // LocalNow is already shifted to local civil time
    int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    if (millis < 0) millis += 1000;
    return parts.tm_mday + millis + 1;
}
}  // namespace

int GameManager::WorldOnCurrent() {
    return gWorldOn.Get();
}
void GameManager::SetWorldOnCurrent(int v) {
    gWorldOn.Set(v);
}
int GameManager::WorldLevelOn() {
    return gLevelOn.Get();
}
void GameManager::SetWorldLevelOn(int v) {
    gLevelOn.Set(v);
}
int GameManager::SubLevelOnCurrent() {
    return gSubLevelOn.Get();
}
void GameManager::SetSubLevelOnCurrent(int v) {
    gSubLevelOn.Set(v);
}
int GameManager::ActualLevelCurrent() {
    return gActualLevel.Get();
}
void GameManager::SetActualLevelCurrent(int v) {
    gActualLevel.Set(v);
}
int GameManager::AnalyticsTrackingLevelCurrent() {
    return gTrackingLevel.Get();
}
void GameManager::SetAnalyticsTrackingLevelCurrent(int v) {
    gTrackingLevel.Set(v);
}
int GameManager::RawLevelsPlayed() {
    return gRawLevels.Get();
}
void GameManager::SetRawLevelsPlayed(int v) {
    gRawLevels.Set(v);
}
int GameManager::LootOffset() {
    return gLootOffset.Get();
}
void GameManager::SetLootOffset(int v) {
    gLootOffset.Set(v);
}

// -1 means not loaded yet and 0 means none stored; a new seed is stored at once, so later runs get
// the same one.
int GameManager::PlayerSeed() {
    if (gPlayerSeed == -1) {
        gPlayerSeed = bw::Prefs::GetInt("PlayerSeed", 0);
        if (gPlayerSeed == 0) {
            gPlayerSeed = MakePlayerSeed();
            bw::Prefs::SetInt("PlayerSeed", gPlayerSeed);
        }
    }
    return gPlayerSeed;
}

std::string GameManager::GetWorldDisplayString(int levelOffset) {
    // After a win the counters have moved on (or wrapped, or not moved for a bonus level): the label of the
    // level just played was taken before they moved.
    if (levelOffset == -1 && !wonLevelLabel_.empty()) return wonLevelLabel_;
    if (bw::Prefs::GetInt(kDoneTutorialKey, 0) == 0) return "教程";
    // Counters start at 0 but labels at 1: world 0, level 2, offset 0 reads as 1-3.
    return bw::TextFormat::Format("世界 {0}-{1}", WorldOnCurrent() + 1, WorldLevelOn() + levelOffset + 1);
}

// Owners are compared by address and never dereferenced. The list may hold one owner twice, and
// then it takes two RemovePause calls to let go.
void GameManager::AddPause(const void* owner) {
    pauseObjects_.push_back(owner);
    bw::Time::SetTimeScale(0);
}

void GameManager::RemovePause(const void* owner) {
    auto it = std::find(pauseObjects_.begin(), pauseObjects_.end(), owner);
    if (it != pauseObjects_.end()) pauseObjects_.erase(it);
    if (pauseObjects_.empty()) bw::Time::SetTimeScale(1);
}

void GameManager::ResetCachedCounters() {
    for (Counter* c :
         {&gWorldOn, &gLevelOn, &gSubLevelOn, &gActualLevel, &gTrackingLevel, &gRawLevels, &gLootOffset})
        c->cache = -1;
    gPlayerSeed = -1;
}

namespace {
using BonusType = SceneLoadManager::BonusLevelType;

std::string SceneNameOn() {
    const auto& scene = SceneLoadManager::GameSceneOn();
    return scene ? scene->SceneName : std::string();
}

void SaveInventories() {
    if (auto* weapons = WeaponInventoryManager::Instance()) weapons->Save();
    if (auto* armor = ArmorInventoryManager::Instance()) armor->Save();
}
}  // namespace

void GameManager::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "lootPlusObject", lootPlusObject);
    bw::Field(v, "lootPlusDeactivateObject", lootPlusDeactivateObject);
    bw::Field(v, "OnLevelWin", onLevelWinCalls.calls);
}

// The -1 in currentPlaytime_ makes the next Awake read the stored playtime again.
void GameManager::ResetRunState() {
    isReloading_ = false;
    lastLevelCurrentForTolvaneAnalytics_ = 0;
    currentPlaytime_ = -1;
    lastPlaytimeCheck_ = -1;
    wonLevelLabel_.clear();
}

void GameManager::Awake() {
    // Cleared before the singleton check: the flag outlives the manager that started a reload, and
    // ReloadGame would refuse later calls if it stayed set.
    isReloading_ = false;
    if (!CreateSingleton()) return;
    if (ActualLevelCurrent() == 1 || ActualLevelCurrent() == 2)
        if (auto* weapons = WeaponInventoryManager::Instance()) weapons->TryReorderWeaponsToBest(true);
    // Taken from the store once per run; later managers go on with the shared value. A stored 185
    // seconds resumes at 180, and setting both fields alike keeps Update from reporting minute 3
    // again.
    if (currentPlaytime_ == -1) {
        // A new run resumes from the last whole minute.
        currentPlaytime_ = std::floor(bw::Prefs::GetFloat("Playtime", 0) / 60.0f) * 60.0f;
        lastPlaytimeCheck_ = currentPlaytime_;
    }
}

void GameManager::Start() {
    if (Instance() != this) return;
    if (auto* t = UI::TransitionCanvas::Instance()) t->TransitionIn();
    if (auto* screens = UI::UICanvasManager::Instance())
        screens->ActivateCanvas<UI::InGameUICanvasController>();
    bw::Time::SetTimeScale(1);
    SetGameState(GameState::PreGame);
    const int playthrough = SceneLoadManager::PlaythroughOn();
    if (bw::GameObject* plus = lootPlusObject.Get()) plus->SetActive(playthrough > 0);
    if (bw::GameObject* minus = lootPlusDeactivateObject.Get()) minus->SetActive(playthrough <= 0);
    bw::Tweens::SetCapacity(1000, 1000);
}

void GameManager::Update() {
    // Real time, counted during pauses too.
    float before = lastPlaytimeCheck_;
    currentPlaytime_ += bw::Time::UnscaledDeltaTime();
    // Crossing from 119.9 to 120.1 seconds takes the floor from 1 to 2, so the total is stored and
    // minute 2 is reported. Between such crossings nothing is written.
    if (std::floor(before / 60.0f) < std::floor(currentPlaytime_ / 60.0f)) {
        bw::Prefs::SetFloat("Playtime", currentPlaytime_);
        GameAnalyticsEventManager::DesignEvent(bw::TextFormat::Format(
            "PlaytimeReached:{0}", static_cast<int>(std::nearbyint(currentPlaytime_ / 60.0f))));
    }
    lastPlaytimeCheck_ = currentPlaytime_;

    if (currentGameState_ == GameState::PreGame && bw::Input::GetMouseButtonDown(0) &&
        !MiscUtility::IsPointerOverUIObject())
        SetGameState(GameState::InGame);
}

// The CanMove check covers just the step from PreGame to InGame; going back to InGame from
// FailGame passes without it.
void GameManager::SetGameState(GameState state) {
    if (state == GameState::InGame && currentGameState_ == GameState::PreGame) {
        // A blocked player may not start the level: nothing changes and nothing is raised.
        auto* player = Player::PlayerController::Instance();
        auto* movement = player ? player->PlayerMovementController() : nullptr;
        if (movement && !movement->CanMove()) return;
    }
    currentGameState_ = state;
    switch (state) {
        case GameState::PreGame:
            GameAnalyticsEventManager::MainMenuLoaded();
            break;
        case GameState::InGame:
            EnterInGame();
            // EnterInGame raises the event itself, so going on to the Raise below would report the
            // state twice.
            return;
        case GameState::WinGame:
            SaveInventories();
            if (auto* screens = UI::UICanvasManager::Instance()) screens->ActivateCanvas<UI::WinGameCanvas>();
            bw::Prefs::SetInt("LastLevelResult", 1);
            break;
        case GameState::FailGame:
            SaveInventories();
            if (auto* screens = UI::UICanvasManager::Instance())
                screens->ActivateCanvas<UI::FailGameCanvas>();
            bw::Prefs::SetInt("LastLevelResult", 0);
            break;
    }
    OnGameStateChanged.Raise(state);
}

// Reports the start, then switches the canvases, then raises the state change. InGame can be
// entered more than once for one level, so the events of normal levels are guarded against
// repeats, while a bonus level reports at each entry.
void GameManager::EnterInGame() {
    const auto& bonus = SceneLoadManager::BonusLevelCurrent();
    if (bonus) {
        GameAnalyticsEventManager::StartMission(bonus->ID);
        const char* counter = nullptr;
        if (bonus->Type == BonusType::Challenge) {
            GameAnalyticsEventManager::DesignEvent("Start:Challenge:" + SceneNameOn());
            counter = "ChallengeNum";
        } else if (bonus->Type == BonusType::Mission) {
            GameAnalyticsEventManager::DesignEvent("Start:Mission:" + SceneNameOn());
            counter = "MissionNum";
        }
        if (counter) {
            // The stored number is that of the attempt about to start: the first sends
            // ChallengeNum:1 and stores the count for the next. The key doubles as the event's
            // name.
            int n = bw::Prefs::GetCounter(counter, 1);
            GameAnalyticsEventManager::DesignEvent(bw::TextFormat::Format(std::string(counter) + ":{0}", n));
            bw::Prefs::SetInt(counter, bw::Prefs::CountUp(n));
        }
    } else {
        // WinGame and LoseGame set the remembered level to -1, so the next start after either is
        // reported even at the same level. The number sent counts from 1: level 4 goes out as 5.
        if (lastLevelCurrentForTolvaneAnalytics_ != ActualLevelCurrent()) {
            lastLevelCurrentForTolvaneAnalytics_ = ActualLevelCurrent();
            GameAnalyticsEventManager::StartGameplay(ActualLevelCurrent() + 1);
        }
        // Level 4, sub-level 1 gives "4_1". The pair is stored, and ClearSave does not delete it,
        // so retrying the same sub-level sends no second Start, even in a later run.
        std::string pair = bw::TextFormat::Format("{0}_{1}", ActualLevelCurrent(), SubLevelOnCurrent());
        if (pair != bw::Prefs::GetString("StartLevelOn_Sub", "")) {
            bw::Prefs::SetString("StartLevelOn_Sub", pair);
            GameAnalyticsEventManager::DesignEvent(bw::TextFormat::Format(
                "Start:{0}:{1}", AnalyticsTrackingLevelCurrent(), SubLevelOnCurrent()));
            GameAnalyticsEventManager::DesignEvent(
                bw::TextFormat::Format("Start:{0}:{1}", AnalyticsTrackingLevelCurrent(), SceneNameOn()));
        }
    }
    if (auto* screens = UI::UICanvasManager::Instance()) {
        screens->ActivateCanvas<UI::InGameUICanvasController>();
        screens->DeactivateCanvas<UI::FailGameCanvas>();
    }
    OnGameStateChanged.Raise(GameState::InGame);
}

// Called for each sub-level won. With three scenes, winning sub-level 0 makes the counter 1 and
// loads the next scene; winning sub-level 2 makes it 3 and completes the level. The listeners at
// the end are told in both cases.
void GameManager::WinGame() {
    lastLevelCurrentForTolvaneAnalytics_ = -1;
    wonLevelLabel_ = GetWorldDisplayString(0);
    const auto& bonus = SceneLoadManager::BonusLevelCurrent();
    if (bonus) {
        if (bonus->Type == BonusType::Challenge)
            GameAnalyticsEventManager::DesignEvent("Win:Challenge:" + SceneNameOn());
        else if (bonus->Type == BonusType::Mission)
            GameAnalyticsEventManager::DesignEvent("Win:Mission:" + SceneNameOn());
    } else {
        // Sent before the sub-level counter goes up, so they name the sub-level just won.
        GameAnalyticsEventManager::DesignEvent(
            bw::TextFormat::Format("Win:{0}:{1}", AnalyticsTrackingLevelCurrent(), SubLevelOnCurrent()));
        GameAnalyticsEventManager::DesignEvent(
            bw::TextFormat::Format("Win:{0}:{1}", AnalyticsTrackingLevelCurrent(), SceneNameOn()));
    }
    SetSubLevelOnCurrent(SubLevelOnCurrent() + 1);
    SetRawLevelsPlayed(RawLevelsPlayed() + 1);

    const auto& level = SceneLoadManager::GameLevelOn();
    const int sceneCount = level ? static_cast<int>(level->AllScenes.size()) : 0;
    if (SubLevelOnCurrent() < sceneCount) {
        // The player starts the next sub-level with the health it has now.
        auto* player = Player::PlayerController::Instance();
        // Rounded up, so a player alive with 0.4 health is stored with 1 rather than 0.
        if (auto* health = player ? player->PlayerHealthController() : nullptr)
            bw::Prefs::SetInt("HealthOn", static_cast<int>(std::ceil(health->Health())));
        IncrementSubLevel();
    } else {
        if (bonus) {
            GameAnalyticsEventManager::WinMission(bonus->ID);
            if (bonus->Type == BonusType::Challenge) bw::Prefs::SetInt("Challenge_" + bonus->ID, 1);
        } else {
            GameAnalyticsEventManager::WinLevel();
        }
        SceneLoadManager::SetLaunchSewer(true);
        SetLootOffset(LootOffset() + 1);
        bw::Prefs::DeleteKey("HealthOn");
        if (!bonus) {
            // Counts the tutorial as well, unlike the world and level counters below, so the two
            // numberings differ.
            SetAnalyticsTrackingLevelCurrent(bw::Prefs::CountUp(AnalyticsTrackingLevelCurrent()));
            if (bw::Prefs::GetInt(kDoneTutorialKey, 0) != 0) {
                SetWorldLevelOn(bw::Prefs::CountUp(WorldLevelOn()));
                SetActualLevelCurrent(bw::Prefs::CountUp(ActualLevelCurrent()));
                const auto& world = SceneLoadManager::GameWorldOn();
                // Past the count too: a damaged counter still completes the world.
                if (world && WorldLevelOn() >= static_cast<int>(world->AllLevels.size())) {
                    // The checkpoint goes out before the world counter moves, so it names the
                    // finished world by its index: the first is World_0_Complete. With five
                    // levels, winning level 4 makes the level counter 5, which then returns to 0;
                    // ActualLevelCurrent keeps counting.
                    GameAnalyticsEventManager::OnCheckpoint(
                        bw::TextFormat::Format("World_{0}_Complete", WorldOnCurrent()));
                    SetWorldOnCurrent(bw::Prefs::CountUp(WorldOnCurrent()));
                    SetWorldLevelOn(0);
                }
            } else {
                bw::Prefs::SetInt(kDoneTutorialKey, 1);
            }
        }
        // Comes after the last use of bonus, because it empties the current bonus level; listeners
        // to the WinGame state then find no bonus and sub-level 0.
        ClearSave(true);
        SetGameState(GameState::WinGame);
    }
    OnLevelWin.Raise();
    onLevelWinCalls.Invoke();
}

void GameManager::IncrementSubLevel() {
    StartCoroutine(IncrementSubLevelRun());
}

bw::Task<> GameManager::IncrementSubLevelRun() {
    if (auto* t = UI::TransitionCanvas::Instance()) t->TransitionOut();
    co_await bw::Seconds(0.5);
    bool loaded = co_await SceneLoadManager::TryActivateNextSubLevel();
    // The load replaces this scene and with it this manager; only a refused load comes back here.
    if (!loaded) SetGameState(GameState::WinGame);
}

void GameManager::LoseGame() {
    lastLevelCurrentForTolvaneAnalytics_ = -1;
    const auto& bonus = SceneLoadManager::BonusLevelCurrent();
    if (bonus) {
        GameAnalyticsEventManager::FailMisison(bonus->ID);
        if (bonus->Type == BonusType::Challenge)
            GameAnalyticsEventManager::DesignEvent("Fail:Challenge:" + SceneNameOn());
        else if (bonus->Type == BonusType::Mission)
            GameAnalyticsEventManager::DesignEvent("Fail:Mission:" + SceneNameOn());
    } else {
        GameAnalyticsEventManager::DesignEvent(
            bw::TextFormat::Format("Fail:{0}:{1}", AnalyticsTrackingLevelCurrent(), SubLevelOnCurrent()));
        GameAnalyticsEventManager::DesignEvent(
            bw::TextFormat::Format("Fail:{0}:{1}", AnalyticsTrackingLevelCurrent(), SceneNameOn()));
        const auto& world = SceneLoadManager::GameWorldOn();
        // A missing world is passed as nullopt, which FailLevel sends as a completion of 0 without
        // an error; a world with 0 levels is logged.
        GameAnalyticsEventManager::FailLevel(world ? std::optional<std::size_t>(world->AllLevels.size())
                                                   : std::nullopt);
    }
    SetGameState(GameState::FailGame);
}

void GameManager::ClearSave(bool clearSubLevel) {
    // A bonus level's sub-level must not leak into the next normal level.
    if (clearSubLevel || SceneLoadManager::BonusLevelCurrent()) SetSubLevelOnCurrent(0);
    // Has to read the bonus type before the next step empties it.
    if (const auto& bonus = SceneLoadManager::BonusLevelCurrent())
        SewerGameplay::LevelStartArea::SetLastMissionType(bonus->Type);
    SceneLoadManager::SetBonusLevelCurrent(std::nullopt);
    SetLootOffset(LootOffset() + 1);
    for (const char* key : {"StartLevelOn", "IsBonus", "Saves", "HealthOn"}) bw::Prefs::DeleteKey(key);
    if (auto* weapons = WeaponInventoryManager::Instance()) weapons->ClearBonusWeapon();
    SceneLoadManager::SetLaunchSewer(true);
}

// The flag drops repeated calls until a new manager's Awake clears it. Just the scene's handle
// goes on to the coroutine, since the unload destroys this manager along with its scene.
void GameManager::ReloadGame() {
    if (isReloading_) return;
    if (auto* audio = AudioManager::Instance()) audio->CleanUp();
    bw::Scene* scene = gameObject()->GetScene();
    isReloading_ = true;
    StartReloadRun(scene ? scene->Handle() : -1);
}

void GameManager::StartReloadRun(int sceneHandle) {
    // Started globally, as the run has to outlast the scene and manager it unloads.
    bw::Coroutines::StartGlobal(ReloadRun(sceneHandle));
}

bw::Task<> GameManager::ReloadRun(int sceneHandle) {
    // The loader scene is added first, so a scene stays loaded while the old one goes.
    bw::AsyncOperation load =
        bw::SceneManager::LoadSceneAsync(SceneLoadManager::kLoaderScene, bw::LoadSceneMode::Additive);
    if (auto* screens = UI::UICanvasManager::Instance()) screens->gameObject()->SetActive(false);
    if (load) co_await load;
    // Stopped before the unload, while the objects that tweens may act on still exist.
    bw::Tweens::KillAll(false);
    for (bw::Scene* s : bw::SceneManager::LoadedScenes()) {
        if (s->Handle() != sceneHandle) continue;
        bw::AsyncOperation unload = bw::SceneManager::UnloadSceneAsync(s);
        if (unload) co_await unload;
        // One scene has the handle, and after the unload the walked list may hold scenes that are
        // gone, so the loop must not go on.
        break;
    }
}

namespace {
[[maybe_unused]] const bool kResetRunStateHook = bw::Engine::AddResetHook(&GameManager::ResetRunState);
[[maybe_unused]] const bool kResetCachedCountersHook =
    bw::Engine::AddResetHook(&GameManager::ResetCachedCounters);
}  // namespace
}  // namespace Brackwater::Managers
