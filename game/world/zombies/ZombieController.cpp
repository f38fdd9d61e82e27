/*
 * Connects a zombie's parts when it wakes and, if it is a boss, holds the fight back for an
 * introduction. Awake looks up the sibling components and hands this controller to them, so Start
 * and the coroutines can rely on the stored references. Start launches DelayedStart, which ends
 * early for an ordinary zombie. For a boss it begins the camera introduction, fills the HUD and
 * waits for the InGame state, on which ActivateThis starts the chase.
 */
#include "game/world/zombies/ZombieController.h"

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "game/combat/EnemyHealthController.h"
#include "game/combat/player/PlayerController.h"
#include "game/core/GameAnalyticsEventManager.h"
#include "game/core/GameManager.h"
#include "game/core/UICanvasManager.h"
#include "game/screens/hud/InGameUICanvasController.h"
#include "game/world/zombies/ZombieAnimationController.h"
#include "game/world/zombies/ZombieCombatController.h"
#include "game/world/zombies/ZombieNavigationController.h"
#include "game/world/zombies/ZombieStateManager.h"

namespace Brackwater::Zombies {

using Managers::GameManager;

void ZombieController::Reflect(bw::FieldVisitor& v) {
    TargetableEnemyController::Reflect(v);
    bw::Field(v, "IsBoss", isBoss);
    bw::Field(v, "IsElite", isElite);
    bw::Field(v, "showBossCamera", showBossCamera);
    bw::Field(v, "bossName", bossName);
}

ZombieAnimationController* ZombieController::ZombieAnimationController() const {
    return animation_.Get();
}
ZombieNavigationController* ZombieController::ZombieNavigationController() const {
    return navigation_.Get();
}
ZombieCombatController* ZombieController::ZombieCombatController() const {
    return combat_.Get();
}

// A part that is absent leaves its reference null and is skipped, so a zombie may lack any of
// them. The users of the accessors must therefore check for null too.
void ZombieController::Awake() {
    TargetableEnemyController::Awake();
    // Inside this class the accessor hides the component type of the same name, so the type needs
    // its full path here.
    animation_ = GetComponent<::Brackwater::Zombies::ZombieAnimationController>();
    navigation_ = GetComponent<::Brackwater::Zombies::ZombieNavigationController>();
    combat_ = GetComponent<::Brackwater::Zombies::ZombieCombatController>();
    if (auto* state = ZombieStateManager()) state->SetZombieController(this);
    if (auto* combat = combat_.Get()) combat->SetZombieController(this);
    if (auto* navigation = navigation_.Get()) navigation->SetZombieController(this);
    if (auto* animation = animation_.Get()) animation->SetTargetableEnemyController(this);
    if (auto* health = HealthController()) health->SetAnimationController(animation_.Get());
}

void ZombieController::Start() {
    // The state machine takes its speeds before registration adds the difficulty's speed to them.
    if (auto* state = ZombieStateManager()) state->BeginStartRoutine();
    TargetableEnemyController::Start();
    StartCoroutine(DelayedStart());
    if (isBoss)
        if (auto* gm = GameManager::Instance()) gm->SetIsBoss(true);
}

bw::Task<> ZombieController::DelayedStart() {
    co_await bw::EndOfFrame();
    co_await bw::EndOfFrame();
    if (!isBoss) co_return;
    // Kept off until BossIntroduction switches it on, even if the scene was saved with it active.
    if (auto* camera = showBossCamera.Get()) camera->SetActive(false);
    StartCoroutine(BossIntroduction());
    auto* screens = UI::UICanvasManager::Instance();
    auto* hud = screens ? screens->GetCanvasOfType<UI::InGameUICanvasController>() : nullptr;
    if (hud) hud->SetBossName(bossName);
    // The callback captures this, so the subscription lives in a member that OnDestroy resets.
    if (auto* gm = GameManager::Instance())
        activateSubscription_ = gm->OnGameStateChanged.Subscribe(
            [this](GameManager::GameState s) { ActivateThis(static_cast<int>(s)); });
    if (auto* health = HealthController(); hud && health) hud->AttachToBoss(*health);
}

// With the present constants the camera comes on at 0.75 s and goes off at 2.75 s, which is also
// when the player may move again. Without a player the token is empty and the camera part still
// runs.
bw::Task<> ZombieController::BossIntroduction() {
    auto* player = CurrentPlayer();
    auto* movement = player ? player->PlayerMovementController() : nullptr;
    // Held across the waits: a boss destroyed or switched off mid-introduction frees the player.
    bw::OwnerSet::Token blocker = movement ? movement->HoldMovementBlocker() : bw::OwnerSet::Token();
    co_await bw::Seconds(kBossIntroDelay);
    if (auto* camera = showBossCamera.Get()) camera->SetActive(true);
    co_await bw::Seconds(kBossCameraTime);
    if (auto* camera = showBossCamera.Get()) camera->SetActive(false);
    blocker.Reset();
}

void ZombieController::ActivateThis(int gameState) {
    if (static_cast<GameManager::GameState>(gameState) != GameManager::GameState::InGame) return;
    // Dropped at the first InGame, so a later return to that state does not force the boss back
    // into chasing.
    activateSubscription_.Reset();
    if (auto* state = ZombieStateManager()) state->SetState(ZombieStateManager::ZombieState::Chasing);
}

void ZombieController::OnDestroy() {
    if (!isBoss) return;
    activateSubscription_.Reset();
    // The stored flag goes from 0 to 1 with the first boss destroyed, so later bosses send no
    // checkpoint.
    if (bw::Prefs::GetInt(kFirstBossKey, 0) == 0) {
        ::GameAnalyticsEventManager::OnCheckpoint(kFirstBossKey);
        bw::Prefs::SetInt(kFirstBossKey, 1);
    }
}

}  // namespace Brackwater::Zombies

BW_COMPONENT_NAMED(Brackwater::Zombies::ZombieController, ZombieController);
