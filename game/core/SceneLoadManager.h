#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Event.h"
#include "engine/core/Singleton.h"
#include "engine/data/AssetRef.h"
#include "engine/data/Template.h"

namespace Brackwater::Managers {

// The loader scene's manager: creates the persistent managers once per run, chooses the next
// environment (the hub, the tutorial or a level's scene), loads it with the combined progress the
// loading screen shows, then hands over and unloads the loader. Also keeps the current world, level,
// scene and bonus level for the whole run.
class SceneLoadManager : public bw::Component, public bw::Singleton<SceneLoadManager> {
public:
    enum class LevelType { Basic = 0, Boss = 1, Raid = 2 };
    enum class BonusLevelType { None = 0, Mission = 1, Challenge = 2 };

    struct GameScene {
        std::string SceneName;
        void Reflect(bw::FieldVisitor& v) {
            bw::ReferenceField(v, "SceneName", SceneName, bw::ReferenceKind::Scene);
        }
    };
    struct GameLevel {
        std::vector<GameScene> AllScenes;
        LevelType Type = LevelType::Basic;
        void Reflect(bw::FieldVisitor& v) {
            bw::Field(v, "AllScenes", AllScenes);
            bw::Field(v, "LevelType", Type);
        }
    };
    struct GameWorld {
        std::string WorldName;
        std::string PuckMaterial;  // a material path, shown by the hub
        std::vector<GameLevel> AllLevels;
        void Reflect(bw::FieldVisitor& v) {
            bw::Field(v, "WorldName", WorldName);
            bw::Field(v, "PuckMaterial", PuckMaterial);
            bw::Field(v, "AllLevels", AllLevels);
        }
    };
    struct BonusLevel {
        GameLevel Level;
        std::string ID;
        BonusLevelType Type = BonusLevelType::None;
        float WPTarget = -1;
        BonusLevel() = default;
        BonusLevel(GameLevel level, BonusLevelType levelType, float wpTarget, std::string id)
            : Level(std::move(level)), ID(std::move(id)), Type(levelType), WPTarget(wpTarget) {}
    };

    static constexpr const char* kLoaderScene = "SceneInitialization";
    static constexpr const char* kHubScene = "SewerBuilder";
    static constexpr int StartingSewerLevel = 3;

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

    // Class-wide state of the app run.
    static bool HasExisted() { return hasExisted_; }
    static bool IsEnvironmentLoaded() { return isEnvironmentLoaded_; }
    static bool LaunchSewer() { return launchSewer_; }
    static void SetLaunchSewer(bool v) { launchSewer_ = v; }
    static int PlaythroughOn() { return playthroughOn_; }
    static const std::optional<GameWorld>& GameWorldOn() { return gameWorldOn_; }
    static void SetGameWorldOn(std::optional<GameWorld> w) { gameWorldOn_ = std::move(w); }
    static const std::optional<GameLevel>& GameLevelOn() { return gameLevelOn_; }
    static void SetGameLevelOn(std::optional<GameLevel> l) { gameLevelOn_ = std::move(l); }
    static const std::optional<GameScene>& GameSceneOn() { return gameSceneOn_; }
    static const std::optional<BonusLevel>& BonusLevelCurrent() { return bonusLevelCurrent_; }
    static void SetBonusLevelCurrent(std::optional<BonusLevel> b) { bonusLevelCurrent_ = std::move(b); }
    // Forgets the run's state, as a new app run starts (tests).
    static void ResetRunState();

    float CurrentTotalLoadProgress() const { return currentTotalLoadProgress_; }
    const bw::AsyncOperation& CurrentLoad() const { return currentLoad_; }
    const std::string& CurrentEnvironmentScene() const { return currentEnvironmentScene_; }

    void LoadEnvironment(const std::string& sceneName);
    void ActivateScene();
    void FinishLoading();
    // True when the next scene of the current level was loaded, false when the level has no further scene.
    static bw::Task<bool> TryActivateNextSubLevel();

    bw::Event<> OnFinishedLoading;

    // Designer data, also settable from code.
    std::vector<bw::AssetRef<bw::Template>> singleLoadSceneObjects;
    std::vector<GameWorld> allGameWorlds;
    GameLevel tutorialLevel;

private:
    void ChooseAndLoadEnvironment();
    bw::Task<> LoadEnvironmentRun(std::string sceneName);
    static bw::Task<> ActivationRun(bw::Ref<SceneLoadManager> self, bw::AsyncOperation load,
                                    std::string sceneName);

    // A failed load ends on the error panel; its button goes to the hub, or starts the loader again when
    // the hub (or the tutorial, before the hub is open) is what failed.
    void ShowLoadError();
    void LeaveLoadError();

    bw::AsyncOperation currentLoad_;
    bw::Ref<bw::GameObject> loadError_;
    bw::Subscription loadErrorBack_;
    bw::AsyncOperation currentUnLoad_;  // absent on every path of the game; counted when set
    float currentTotalLoadProgress_ = 0;
    bool didUnload_ = false;
    std::string currentEnvironmentScene_;

    static inline bool hasExisted_ = false;
    static inline bool isEnvironmentLoaded_ = false;
    static inline bool launchSewer_ = true;
    static inline int playthroughOn_ = 0;
    static inline std::optional<GameWorld> gameWorldOn_;
    static inline std::optional<GameLevel> gameLevelOn_;
    static inline std::optional<GameScene> gameSceneOn_;
    static inline std::optional<BonusLevel> bonusLevelCurrent_;
};

}  // namespace Brackwater::Managers
