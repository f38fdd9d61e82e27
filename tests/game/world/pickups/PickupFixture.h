/*
 * Supplies the scene pieces that the pickup and exit hole tests share, on top of the services
 * fixture. Objects with components that need wiring are built inactive and switched on when
 * complete, and time moves through Frames or FramesUntil.
 */
#pragma once
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/player/PlayerController.h"
#include "game/combat/player/PlayerInteractionController.h"
#include "game/core/ScriptableCurrency.h"
#include "game/world/pickups/CollectableCurrency.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::test {

// A level floor, a player that is only a position with its interaction part, and coins.
class PickupTest : public ServicesTest {
protected:
    using Coin = GeneralGameplay::CollectableCurrency;

    std::shared_ptr<ScriptableCurrency> MakeCurrency(const std::string& key) {
        auto c = std::make_shared<ScriptableCurrency>();
        c->SaveString = key;
        return c;
    }

    bw::GameObject* MakeGround() {
        bw::GameObject* ground = bw::GameObject::Create("Ground");
        // The box is 1 unit high and centred at -0.5, so its top face lies at y = 0 and heights in
        // the tests are heights above the floor.
        ground->transform()->SetPosition({0, -0.5f, 0});
        ground->AddComponent<bw::BoxCollider>()->SetSize({200, 1, 200});
        return ground;
    }

    // This player has no collider or rigidbody, so it cannot touch a pickup; tests call
    // OnPlayerEnteredZone themselves.
    Player::PlayerController* MakePlayer(bw::Vector3 at) {
        bw::GameObject* go = bw::GameObject::Create("Player");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        go->AddComponent<Player::PlayerInteractionController>();
        auto* player = go->AddComponent<Player::PlayerController>();
        go->SetActive(true);
        return player;
    }

    // A coin worth `value` of `currency`, started as its spawner starts it.
    template <typename T = Coin>
    T* MakeCoin(const std::shared_ptr<ScriptableCurrency>& currency, bw::Vector3 at, float value = 1) {
        bw::GameObject* go = bw::GameObject::Create("Coin");
        go->SetActive(false);
        go->transform()->SetPosition(at);
        go->AddComponent<bw::SphereCollider>()->SetRadius(0.2f);
        go->AddComponent<bw::Rigidbody>();
        auto* coin = go->AddComponent<T>();
        if (currency) coin->currency.SetRaw(currency);
        go->SetActive(true);
        coin->OnObjectSpawn();
        // Set after OnObjectSpawn, so whatever the spawn does to the value, the one asked for is
        // what counts.
        coin->SetValuePer(value);
        return coin;
    }

    // Frames until `done` or `limit` frames passed; the number of frames run.
    template <typename F>
    int FramesUntil(F done, int limit = 600) {
        int n = 0;
        // The condition is tested before the first frame, so 0 means it already held. Running out
        // of frames is not reported as a failure: callers check the condition again.
        while (n < limit && !done()) {
            Frames(1);
            ++n;
        }
        return n;
    }
};

}  // namespace Brackwater::test
