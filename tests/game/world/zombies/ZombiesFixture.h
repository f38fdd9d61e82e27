#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/combat/EnemyHealthController.h"
#include "game/core/GameManager.h"
#include "game/core/SceneLoadManager.h"
#include "game/world/zombies/TargetableEnemyController.h"
#include "game/world/zombies/ZombieManager.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::test {

// A level scene's enemy side on a store of its own: the registry, the level manager and plain enemies.
class ZombiesTest : public ServicesTest {
protected:
    using ZombieManager = Managers::ZombieManager;
    using Enemy = Zombies::TargetableEnemyController;
    using EnemyHealth = Zombies::EnemyHealthController;

    Managers::GameManager* MakeGameManager() {
        Managers::GameManager::ResetCachedCounters();
        Managers::GameManager::ResetRunState();
        return bw::GameObject::Create("GameManager")->AddComponent<Managers::GameManager>();
    }
    ZombieManager* MakeRegistry() {
        return bw::GameObject::Create("ZombieManager")->AddComponent<ZombieManager>();
    }
    // A plain enemy: health and the targetable part, woken at once; it registers on its first frame.
    Enemy* MakeEnemy(bw::Vector3 at = {}, float baseHealth = 100, const std::string& name = "Enemy") {
        bw::GameObject* go = bw::GameObject::Create(name);
        go->SetActive(false);
        go->transform()->SetPosition(at);
        go->AddComponent<EnemyHealth>()->baseHealth = baseHealth;
        auto* enemy = go->AddComponent<Enemy>();
        go->SetActive(true);
        return enemy;
    }
};

}  // namespace Brackwater::test
