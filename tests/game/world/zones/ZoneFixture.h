#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/player/PlayerController.h"
#include "game/world/zones/WorldGroundPlayerTrigger.h"
#include "tests/support/EngineFixture.h"

namespace Brackwater::test {

// A zone that writes down its hooks.
class RecordingZone : public GeneralGameplay::WorldGroundPlayerTrigger {
public:
    int enters = 0, stays = 0, exits = 0;
    bool activeAtEnter = true;

protected:
    void PlayerEnterTrigger() override {
        ++enters;
        activeAtEnter = IsActive();
    }
    void PlayerExitTrigger() override { ++exits; }
    void PlayerInZoneTrigger() override { ++stays; }
};

// A kinematic stand-in for the player's body (capsule, feet at the object's origin), moved by teleports,
// with the loot sphere's trigger on a child when a radius is given.
inline bw::GameObject* MakeStandInPlayer(bw::Vector3 at, float lootRadius = 0.0f) {
    auto* go = bw::GameObject::Create("Player");
    go->transform()->SetPosition(at);
    auto* body = go->AddComponent<bw::Rigidbody>();
    body->SetIsKinematic(true);
    auto* capsule = go->AddComponent<bw::CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    go->AddComponent<Player::PlayerController>();
    if (lootRadius > 0.0f) {
        // Set up before it joins the world, as a template builds it.
        auto* loot = bw::GameObject::Create("Loot Sphere", go->transform());
        loot->SetActive(false);
        auto* sphere = loot->AddComponent<bw::SphereCollider>();
        sphere->SetRadius(lootRadius);
        sphere->SetIsTrigger(true);
        loot->SetActive(true);
    }
    return go;
}

// A trigger box centred at `at` carrying the zone.
template <typename Zone>
Zone* MakeTriggerZone(bw::Vector3 at, bw::Vector3 size = {2, 2, 2}) {
    auto* go = bw::GameObject::Create("Zone");
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<bw::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(true);
    return go->AddComponent<Zone>();
}

// Frames are one fixed step long, so each frame sees one contact pass.
class ZoneTest : public bw::test::EngineTest {
protected:
    static constexpr double kDt = 0.02;

    static bw::GameObject* MakePlayer(bw::Vector3 at, float lootRadius = 0.0f) {
        return MakeStandInPlayer(at, lootRadius);
    }
    template <typename Zone = RecordingZone>
    static Zone* MakeZone(bw::Vector3 at, bw::Vector3 size = {2, 2, 2}) {
        return MakeTriggerZone<Zone>(at, size);
    }
    static void Place(bw::GameObject* go, bw::Vector3 at) { go->transform()->SetPosition(at); }
    void Step(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5), kDt); }
};

}  // namespace Brackwater::test
