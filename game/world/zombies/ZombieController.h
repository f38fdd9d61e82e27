/*
 * Declares the component through which a zombie's parts reach each other, with the boss data and
 * the two coroutines that use it.
 */
#pragma once
#include <string>

#include "engine/core/Coroutine.h"
#include "game/world/zombies/TargetableEnemyController.h"

namespace bw {
class GameObject;
}

namespace Brackwater::Zombies {

class ZombieAnimationController;
class ZombieNavigationController;
class ZombieCombatController;

// The root of every walking zombie and boss: wires the zombie's parts together at wake and runs a boss's
// introduction.
class ZombieController : public TargetableEnemyController {
public:
    // Serves both as the Prefs key and as the checkpoint name, so changing it alters both.
    static constexpr const char* kFirstBossKey = "FirstBoss";
    static constexpr float kBossIntroDelay = 0.75f;
    static constexpr float kBossCameraTime = 2.0f;

    ::Brackwater::Zombies::ZombieAnimationController* ZombieAnimationController() const;
    ::Brackwater::Zombies::ZombieNavigationController* ZombieNavigationController() const;
    ::Brackwater::Zombies::ZombieCombatController* ZombieCombatController() const;
    bool IsBoss() const { return isBoss; }
    bool IsElite() const { return isElite; }
    const std::string& BossName() const { return bossName; }

    // Takes the game state as an int and acts on InGame alone.
    void ActivateThis(int gameState);

    void Reflect(bw::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Editor data.
    bool isBoss = false;
    bool isElite = false;
    // May be left empty; the introduction then runs its waits without a camera.
    bw::Ref<bw::GameObject> showBossCamera;
    std::string bossName;

private:
    bw::Task<> DelayedStart();
    bw::Task<> BossIntroduction();

    // Filled in Awake and null before it, or when the object has no such component.
    bw::Ref<::Brackwater::Zombies::ZombieAnimationController> animation_;
    bw::Ref<::Brackwater::Zombies::ZombieNavigationController> navigation_;
    bw::Ref<::Brackwater::Zombies::ZombieCombatController> combat_;
    // Set for bosses only, and released at the first InGame or on destruction.
    bw::Subscription activateSubscription_;
    bool introHoldsPlayer_ = false;
};

}  // namespace Brackwater::Zombies
