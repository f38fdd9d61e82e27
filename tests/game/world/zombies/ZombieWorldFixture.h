/*
 * Builds a small level in code for the zombie tests: a floor, a navigation surface, the game
 * manager and the registry come from SetUp, while walls, players and zombies are added by each
 * test. Objects made of several parts are put together while inactive and switched on at the end,
 * so their components wake with the settings in place. The surface is not baked by SetUp, so a
 * test calls Bake once the walls that should shape the mesh are there. StartPlay then moves the
 * game to InGame, which zombies need before a hit or the sight of the player wakes them.
 */
#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/Prefs.h"
#include "game/combat/player/PlayerController.h"
#include "game/world/zombies/ExitHoleLocator.h"
#include "game/world/zombies/ZombieAnimationController.h"
#include "game/world/zombies/ZombieCombatController.h"
#include "game/world/zombies/ZombieController.h"
#include "game/world/zombies/ZombieNavigationController.h"
#include "game/world/zombies/ZombieStateManager.h"
#include "tests/game/world/zombies/ZombiesFixture.h"

namespace Brackwater::test {

// A flat walkable level with its level manager and registry, a player and zombies made part by part.
class ZombieWorldTest : public ZombiesTest {
protected:
    using Zombie = Zombies::ZombieController;
    using StateManager = Zombies::ZombieStateManager;
    using ZState = StateManager::ZombieState;
    using GState = Managers::GameManager::GameState;

    // Settings that MakeZombie copies into the components before they wake. The defaults describe
    // a melee zombie that cannot see and is not woken by a passing player, so a test switches on
    // just the trigger it is about.
    struct ZombieSetup {
        float runSpeed = 4;
        float minSpeed = 0;
        bool slowDown = false;
        bool passByWake = false;
        float attackDistance = 1.5f;
        float attackDamage = 10;
        float attackDelay = 2;
        bool ranged = false;
        bool stopForAttack = false;
        float sightRadius = 0;  // 0: no sight volume
        float baseHealth = 100;
    };

    void SetUp() override {
        ZombiesTest::SetUp();
        // No world power on top of the base values unless a test asks for it.
        bw::Prefs::SetFloat(ZombieManager::kWorldPowerKey, 0);
        // The centre lies half the thickness below zero, which puts the walking surface at y = 0.
        // The floor reaches from -30 to 30 in x and z.
        Floor({0, -0.25f, 0}, {60, 0.5f, 60});
        surface_ = bw::GameObject::Create("Navigation")->AddComponent<bw::NavMeshSurface>();
        // Baking is left to the tests, because walls added later would be missing from a mesh
        // built on load.
        surface_->bakeOnLoad = false;
        gameManager = MakeGameManager();
        registry = MakeRegistry();
    }
    void TearDown() override { ZombiesTest::TearDown(); }

    // Solid ground for bodies and the mesh, with its top at the box's top.
    void Floor(bw::Vector3 center, bw::Vector3 size) {
        bw::GameObject* go = bw::GameObject::Create("Ground");
        go->SetLayer(3);
        go->transform()->SetPosition(center);
        go->transform()->SetLocalScale(size);
        go->AddComponent<bw::BoxCollider>();
    }
    // A wall added before Bake is part of the mesh and has to be walked around. One added after it
    // can still block sight, but the mesh already baked does not know it.
    void Wall(bw::Vector3 center, bw::Vector3 size) {
        bw::GameObject* go = bw::GameObject::Create("Wall");
        go->SetLayer(16);
        go->transform()->SetPosition(center);
        go->transform()->SetLocalScale(size);
        go->AddComponent<bw::BoxCollider>();
    }
    // A failed assertion leaves this helper alone; the calling test records the failure and goes
    // on.
    void Bake() { ASSERT_TRUE(surface_->Bake()); }

    Player::PlayerController* MakePlayer(bw::Vector3 at) {
        bw::GameObject* go = bw::GameObject::Create("Player");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<bw::Rigidbody>();
        // Kinematic and without gravity, so the player stays exactly where a test puts its
        // transform.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* capsule = go->AddComponent<bw::CapsuleCollider>();
        // Lifts the capsule so that the transform's position is at the feet, on the floor at y =
        // 0.
        capsule->SetCenter({0, 0.9f, 0});
        auto* player = go->AddComponent<Player::PlayerController>();
        go->AddComponent<Player::PlayerHealthController>();
        go->SetActive(true);
        player->PlayerHealthController()->SetMaxHealth(100);
        // These players are hurt from their first frame: lift the spawn protection.
        player->PlayerHealthController()->RemoveInvincibilityBlocker(player->PlayerHealthController());
        return player;
    }

    // An overload and not a default argument, which would need ZombieSetup's member initialisers
    // while the enclosing class is still incomplete; some compilers reject that.
    Zombie* MakeZombie(bw::Vector3 at) { return MakeZombie(at, ZombieSetup()); }
    Zombie* MakeZombie(bw::Vector3 at, const ZombieSetup& s) {
        bw::GameObject* go = bw::GameObject::Create("Zombie");
        // Inactive until all parts and fields are set. If it were active, components could wake
        // before the agent, the speeds or the aim point were assigned.
        go->SetActive(false);
        go->SetLayer(7);
        go->transform()->SetPosition(at);
        auto* body = go->AddComponent<bw::Rigidbody>();
        // The agent moves the zombie, so physics must not push it or pull it down as well.
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
        auto* agent = go->AddComponent<bw::NavMeshAgent>();
        auto* health = go->AddComponent<EnemyHealth>();
        health->baseHealth = s.baseHealth;
        health->agent = agent;
        auto* state = go->AddComponent<StateManager>();
        state->agent = agent;
        state->runSpeed = s.runSpeed;
        state->minSpeed = s.minSpeed;
        state->doSlowDownWithDamage = s.slowDown;
        state->doTriggerOnPlayerDistance = s.passByWake;
        auto* combat = go->AddComponent<Zombies::ZombieCombatController>();
        combat->attackDistance = s.attackDistance;
        combat->attackDamage = s.attackDamage;
        combat->attackDelay = s.attackDelay;
        combat->IsRanged = s.ranged;
        combat->StopForAttack = s.stopForAttack;
        go->AddComponent<Zombies::ZombieAnimationController>();
        go->AddComponent<Zombies::ZombieNavigationController>();
        auto* zombie = go->AddComponent<Zombie>();
        bw::GameObject* aim = bw::GameObject::Create("BulletTarget", go->transform());
        aim->transform()->SetLocalPosition({0, 1, 0});
        zombie->bulletTargetTransform = aim->transform();
        // The sight volume is a trigger on a child object, so it reports the player without
        // blocking anyone. With a radius of 0 there is no such child, and the zombie has to be
        // woken in another way.
        if (s.sightRadius > 0) {
            bw::GameObject* sight = bw::GameObject::Create("Sight", go->transform());
            sight->SetLayer(7);
            sight->transform()->SetLocalPosition({});
            auto* sphere = sight->AddComponent<bw::SphereCollider>();
            sphere->SetIsTrigger(true);
            sphere->SetRadius(s.sightRadius);
        }
        go->SetActive(true);
        return zombie;
    }

    void StartPlay() { gameManager->SetGameState(GState::InGame); }

    // Plain pointers to objects in the current scene, which this class does not delete. SetUp
    // assigns them anew, so after a TearDown they must not be used until SetUp has run again.
    bw::NavMeshSurface* surface_ = nullptr;
    Managers::GameManager* gameManager = nullptr;
    ZombieManager* registry = nullptr;
};

}  // namespace Brackwater::test
