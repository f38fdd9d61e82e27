/*
 * Picks the scene to play from saved progress, loads it beside the loader scene and then drops the
 * loader scene. ChooseAndLoadEnvironment turns the saved counters into a world, a level and a
 * scene, and LoadEnvironmentRun starts the additive load. Update works out the progress that
 * LoadScreenControl shows and starts ActivationRun, which lets the scene in, unloads the loader
 * scene and makes the new scene active. A failed load brings up a LoadErrorPanel instead.
 * TryActivateNextSubLevel later moves on within the chosen level.
 */
#include "game/core/SceneLoadManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Scene.h"
#include "engine/store/Prefs.h"
#include "game/core/GameManager.h"
#include "game/core/LoadErrorPanel.h"
#include "game/core/LoadScreenControl.h"
#include "game/core/WorldGameSettingsHandler.h"

namespace Brackwater::Managers {

BW_COMPONENT(SceneLoadManager);

namespace {
// Non-negative even for a damaged, negative counter.
int WrapIndex(int value, std::size_t count) {
    int n = static_cast<int>(count);
    // The remainder keeps the sign of value: -1 with 5 worlds gives -1, which becomes 4. A count
    // of 0 must not get here, so callers check for an empty list first.
    int m = value % n;
    return m < 0 ? m + n : m;
}
}  // namespace

void SceneLoadManager::Reflect(bw::FieldVisitor& v) {
    bw::Field(v, "singleLoadSceneObjects", singleLoadSceneObjects);
    bw::Field(v, "allGameWorlds", allGameWorlds);
    bw::Field(v, "tutorialLevel", tutorialLevel);
}

// With hasExisted_ cleared, the next Start treats the run as new: it clears a leftover bonus and
// creates the persistent managers again.
void SceneLoadManager::ResetRunState() {
    hasExisted_ = false;
    isEnvironmentLoaded_ = false;
    launchSewer_ = true;
    playthroughOn_ = 0;
    gameWorldOn_.reset();
    gameLevelOn_.reset();
    gameSceneOn_.reset();
    bonusLevelCurrent_.reset();
}

void SceneLoadManager::Awake() {
    if (!CreateSingletonWithMessage("Tried to create a second instance of this singleton!")) return;
    WorldGameSettingsHandler::Initialize();
}

void SceneLoadManager::Start() {
    // Start can still run on an instance that Awake turned away; it must not load anything.
    if (Instance() != this) return;
    // This has to come before ChooseAndLoadEnvironment, which sets hasExisted_ and reads the
    // sub-level reset here. On later visits in the same run the bonus is left alone.
    if (!hasExisted_ && bw::Prefs::GetInt("IsBonus", 0) == 1) {
        // The app closed during a mission or challenge, whose bonus level did not survive.
        GameManager::SetSubLevelOnCurrent(0);
        bw::Prefs::SetInt("IsBonus", 0);
    }
    // Written only while the key is absent, so it keeps the version that first ran.
    if (!bw::Prefs::HasKey("FirstBuild")) bw::Prefs::SetString("FirstBuild", BW_VERSION);
    ChooseAndLoadEnvironment();
}

void SceneLoadManager::ChooseAndLoadEnvironment() {
    if (!hasExisted_) {
        for (auto& t : singleLoadSceneObjects) {
            if (bw::Template* tmpl = t.Get())
                tmpl->Instantiate();
            else
                bw::Log::Error("Persistent manager template '" + t.Path() + "' could not be loaded");
        }
        // Set even if a template failed to load, so a failed one is logged once and not tried
        // again in this run.
        hasExisted_ = true;
    }
    if (allGameWorlds.empty()) {
        bw::Log::Error("SceneLoadManager has no worlds");
        return;
    }
    const int sub = GameManager::SubLevelOnCurrent();
    const int worldOn = GameManager::WorldOnCurrent();
    // Counts full rounds through the worlds: with 5 worlds, worldOn 7 is playthrough 1 and,
    // through WrapIndex, world index 2.
    playthroughOn_ =
        static_cast<int>(std::floor(static_cast<float>(worldOn) / static_cast<float>(allGameWorlds.size())));

    if (bw::Prefs::GetInt(GameManager::kDoneTutorialKey, 0) != 0) {
        // The flag is only ever cleared here, not set, so from StartingSewerLevel on it keeps the
        // value it had.
        if (GameManager::ActualLevelCurrent() < StartingSewerLevel) launchSewer_ = false;
        gameWorldOn_ = allGameWorlds[static_cast<std::size_t>(WrapIndex(worldOn, allGameWorlds.size()))];
        if (gameWorldOn_->AllLevels.empty()) {
            bw::Log::Error("World '" + gameWorldOn_->WorldName + "' has no levels");
            return;
        }
        gameLevelOn_ = gameWorldOn_->AllLevels[static_cast<std::size_t>(
            WrapIndex(GameManager::WorldLevelOn(), gameWorldOn_->AllLevels.size()))];
    } else {
        gameLevelOn_ = tutorialLevel;
        launchSewer_ = false;
    }
    // A bonus level replaces the level chosen above, but launchSewer_ still decides below whether
    // the hub is loaded instead.
    if (bonusLevelCurrent_) gameLevelOn_ = bonusLevelCurrent_->Level;
    if (!gameLevelOn_->AllScenes.empty()) {
        // The sub-level is clamped, not wrapped: with 3 scenes, 5 gives the last one and -1 the
        // first.
        int last = static_cast<int>(gameLevelOn_->AllScenes.size()) - 1;
        gameSceneOn_ = gameLevelOn_->AllScenes[static_cast<std::size_t>(std::clamp(sub, 0, last))];
    }
    std::string target =
        launchSewer_ ? std::string(kHubScene) : (gameSceneOn_ ? gameSceneOn_->SceneName : std::string());
    LoadEnvironment(target);
}

void SceneLoadManager::LoadEnvironment(const std::string& sceneName) {
    StartCoroutine(LoadEnvironmentRun(sceneName));
}

// The name is taken by value because the coroutine can outlive the caller's string.
bw::Task<> SceneLoadManager::LoadEnvironmentRun(std::string sceneName) {
    if (currentUnLoad_) co_await currentUnLoad_;
    bw::Scene* active = bw::SceneManager::GetActiveScene();
    if (active && active->Name() != kLoaderScene) {
        // A reload: the previous environment's objects end before the next one loads.
        auto roots = active->RootObjects();
        for (bw::GameObject* root : roots) bw::Object::Destroy(root);
    }
    currentLoad_ = bw::SceneManager::LoadSceneAsync(sceneName, bw::LoadSceneMode::Additive);
    // Activation is held back until ActivationRun allows it.
    if (currentLoad_) currentLoad_.SetAllowSceneActivation(false);
    currentEnvironmentScene_ = sceneName;
    isEnvironmentLoaded_ = false;
}

void SceneLoadManager::Update() {
    // A failed load leaves before any activation is started. The panel is made only while there is
    // none, though this branch is reached every frame.
    if (currentLoad_ && currentLoad_.Failed()) {
        if (!loadError_) ShowLoadError();
        return;
    }
    if (currentTotalLoadProgress_ < 1.0f) {
        // A missing unload counts as complete. With the fixed reload part the sum is then 2 before
        // the load adds its own share.
        float unloadPart = currentUnLoad_ ? currentUnLoad_.Progress() : 1.0f;
        float reloadPart = 1.0f;  // no reloading task on any path of the game
        float sum = unloadPart + reloadPart;
        if (currentLoad_ && !isEnvironmentLoaded_) {
            float p = currentLoad_.Progress();
            sum += p;
            // True with the load at 0.9 and the unload part at 1: 1 + 1 + 0.9 = 2.9, a total of
            // about 0.97. The flag keeps FinishLoading to one call per load, until
            // LoadEnvironmentRun clears it.
            if (bw::Mathf::Approximately(p, 0.9f) && bw::Mathf::Approximately(sum, 2.9f)) {
                isEnvironmentLoaded_ = true;
                FinishLoading();
            }
        }
        currentTotalLoadProgress_ = bw::Mathf::Clamp01(sum / 3.0f);
    }
    ActivateScene();
}

void SceneLoadManager::ShowLoadError() {
    // The hub is a way out only if it is not what failed and the tutorial is done. Otherwise the
    // button loads the loader scene afresh, which repeats the whole choice.
    const bool toHub =
        currentEnvironmentScene_ != kHubScene && bw::Prefs::GetInt(GameManager::kDoneTutorialKey, 0) != 0;
    UI::LoadErrorPanel* panel = UI::LoadErrorPanel::Create(transform(), toHub ? "返回基地" : "重试");
    loadError_ = panel->gameObject();
    loadErrorBack_ = panel->OnBack.Subscribe([this, toHub] {
        if (toHub)
            LeaveLoadError();
        else
            bw::SceneManager::LoadSceneAsync(kLoaderScene, bw::LoadSceneMode::Single);
    });
}

void SceneLoadManager::LeaveLoadError() {
    if (bw::GameObject* panel = loadError_.Get()) bw::Object::Destroy(panel);
    loadErrorBack_ = {};
    launchSewer_ = true;
    // Update computes progress only while the total is below 1, so it is put back to 0 for the new
    // load.
    currentTotalLoadProgress_ = 0;
    LoadEnvironment(kHubScene);
}

// Listeners run before the flag is set. Once set, it makes LoadScreenControl::Update return early,
// so the bar stops moving.
void SceneLoadManager::FinishLoading() {
    OnFinishedLoading.Raise();
    Brackwater::UI::LoadScreenControl::SetGameLoaded(true);
}

void SceneLoadManager::ActivateScene() {
    // Runs outlive this manager: the first one unloads the loader scene and with it this component.
    bw::Coroutines::StartGlobal(
        ActivationRun(bw::Ref<SceneLoadManager>(this), currentLoad_, currentEnvironmentScene_));
}

bw::Task<> SceneLoadManager::ActivationRun(bw::Ref<SceneLoadManager> self, bw::AsyncOperation load,
                                           std::string sceneName) {
    if (load) load.SetAllowSceneActivation(true);
    // The loading screen paused every sound.
    bw::AudioSystem::SetPaused(false);
    if (load) co_await load;
    // The manager may have gone during the wait, so it is looked up only now. didUnload_ is set
    // before the next wait, which keeps other runs from unloading a second time. The unload can
    // destroy the manager, so m must not be used after it.
    if (SceneLoadManager* m = self.Get(); m && !m->didUnload_) {
        m->didUnload_ = true;
        if (bw::Scene* loader = bw::SceneManager::GetSceneByName(kLoaderScene)) {
            bw::AsyncOperation unload = bw::SceneManager::UnloadSceneAsync(loader);
            if (unload) co_await unload;
        }
    }
    if (bw::Scene* env = bw::SceneManager::GetSceneByName(sceneName)) bw::SceneManager::SetActiveScene(env);
}

// Gives false when no level is chosen or its scenes are used up: with 3 scenes, sub-level 2 loads
// the last one and 3 gives false. ChooseAndLoadEnvironment would clamp that 3 to the last scene
// instead.
bw::Task<bool> SceneLoadManager::TryActivateNextSubLevel() {
    if (!gameLevelOn_) co_return false;
    const auto& scenes = gameLevelOn_->AllScenes;
    int sub = GameManager::SubLevelOnCurrent();
    if (scenes.empty() || sub >= static_cast<int>(scenes.size())) co_return false;
    bw::Scene* remembered = bw::SceneManager::GetActiveScene();
    int handle = remembered ? remembered->Handle() : -1;
    // The scene now playing is the one loaded here, so its design events name it.
    gameSceneOn_ = scenes[static_cast<std::size_t>(std::max(sub, 0))];
    bw::AsyncOperation load =
        bw::SceneManager::LoadSceneAsync(gameSceneOn_->SceneName, bw::LoadSceneMode::Single);
    if (load) co_await load;
    if (remembered && remembered->IsLoaded() && remembered->Handle() == handle) {
        bw::AsyncOperation unload = bw::SceneManager::UnloadSceneAsync(remembered);
        if (unload) co_await unload;
    }
    co_return true;
}

}  // namespace Brackwater::Managers
