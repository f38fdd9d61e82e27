#pragma once
#include <string>
#include <vector>

#include "engine/anim/SceneEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"

namespace Brackwater::Managers {

// The level scene's manager. For now it holds the persisted progression counters that the loader, the hub
// and the levels read; the level state machine joins it later.
class GameManager : public bw::Component, public bw::Singleton<GameManager> {
public:
    enum class GameState { PreGame = 0, InGame = 1, WinGame = 2, FailGame = 3 };

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    GameState CurrentGameState() const { return currentGameState_; }
    void SetGameState(GameState state);
    // Called by the exit hole once the player has entered it, and when the player dies.
    void WinGame();
    void LoseGame();
    // Clears a run's transient state; `clearSubLevel` also restarts the level from its first scene.
    void ClearSave(bool clearSubLevel);
    void IncrementSubLevel();
    void ReloadGame();
    // Both reloads, the level's and the hub's: loads the loader next to the scene, then stops every
    // tween and unloads the scene. Runs globally and holds only the scene's handle, since the new loader
    // destroys the scene's objects while the load is awaited.
    static void StartReloadRun(int sceneHandle);
    bool IsBoss() const { return isBoss_; }
    void SetIsBoss(bool boss) { isBoss_ = boss; }
    static bool IsReloading() { return isReloading_; }
    static float CurrentPlaytime() { return currentPlaytime_; }
    // Forgets the run's class-wide state, as a new app run starts (tests).
    static void ResetRunState();

    bw::Ref<bw::GameObject> lootPlusObject;
    bw::Ref<bw::GameObject> lootPlusDeactivateObject;
    // Pause owners are a plain list: the same owner may stand in it more than once and is removed as often.
    void AddPause(const void* owner);
    void RemovePause(const void* owner);
    bool IsPaused() const { return !pauseObjects_.empty(); }

    bw::Event<GameState> OnGameStateChanged;
    bw::Event<> OnLevelWin;
    // What the scene itself does at a win (its confetti), raised with OnLevelWin.
    bw::SceneEvent onLevelWinCalls;

    // Counters with a read-once cache: the store is read at most once per app run for each, so every
    // writer goes through these.
    static int WorldOnCurrent();
    static void SetWorldOnCurrent(int value);
    static int WorldLevelOn();
    static void SetWorldLevelOn(int value);
    static int SubLevelOnCurrent();
    static void SetSubLevelOnCurrent(int value);
    static int ActualLevelCurrent();
    static void SetActualLevelCurrent(int value);
    static int AnalyticsTrackingLevelCurrent();
    static void SetAnalyticsTrackingLevelCurrent(int value);
    static int RawLevelsPlayed();
    static void SetRawLevelsPlayed(int value);
    static int LootOffset();
    static void SetLootOffset(int value);

    // Made once per installation from the local date and time (2..1031) and never changed.
    static int PlayerSeed();
    static int CurrentFullPlayerSeed() { return PlayerSeed() + LootOffset(); }

    // "教程" during the tutorial, else "世界 {world}-{level}". levelOffset shifts the level number; -1 is the
    // win screen's way of naming the level just won, which is remembered before the counters move.
    static std::string GetWorldDisplayString(int levelOffset);

    // Forgets the cached counters (a new app run; tests).
    static void ResetCachedCounters();

    static constexpr const char* kDoneTutorialKey = "DoneTutorial";

private:
    void EnterInGame();
    bw::Task<> IncrementSubLevelRun();
    static bw::Task<> ReloadRun(int sceneHandle);

    GameState currentGameState_ = GameState::PreGame;
    bool isBoss_ = false;
    static inline bool isReloading_ = false;
    static inline int lastLevelCurrentForTolvaneAnalytics_ = 0;
    static inline float currentPlaytime_ = -1;
    static inline float lastPlaytimeCheck_ = -1;
    static inline std::string wonLevelLabel_;
    std::vector<const void*> pauseObjects_;
};

}  // namespace Brackwater::Managers
