#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/physics/BoxCollider.h"
#include "game/hub/SewerBuilderWorldManager.h"
#include "game/hub/UnlockableGroundSpot.h"
#include "tests/game/core/ServicesFixture.h"

namespace Brackwater::test {

// The player template standing on a floor, as the hub scene has it.
inline bw::GameObject* SpawnHubPlayer(bw::Vector3 at) {
    auto* floor = bw::GameObject::Create("Floor");
    floor->SetLayer(3);
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->transform()->SetLocalScale({40, 1, 40});
    floor->AddComponent<bw::BoxCollider>();
    return bw::Template::Instantiate("templates/player/Player.json", at, {});
}

// A hub-like scene: the world manager and ground spots with their costs, built as the hub scene builds
// them (the manager first, every spot set up before it wakes).
class HubTest : public ServicesTest {
protected:
    using Manager = SewerGameplay::SewerBuilderWorldManager;
    using Spot = SewerGameplay::UnlockableGroundSpot;

    Manager* MakeManager() {
        auto* go = bw::GameObject::Create("SewerBuilderWorldManager");
        return go->AddComponent<Manager>();
    }
    Spot* MakeSpot(const std::string& name, const std::vector<std::pair<std::string, int>>& costs) {
        auto* go = bw::GameObject::Create(name);
        go->SetActive(false);
        auto* spot = go->AddComponent<Spot>();
        for (const auto& [id, required] : costs) {
            Spot::UnlockableGroundSpotDetail detail;
            detail.ID = id;
            detail.NumberRequired = required;
            spot->AllDetails.push_back(std::move(detail));
        }
        go->SetActive(true);
        return spot;
    }
    static std::string Piece(const std::string& id, int value) {
        return R"({"<ID>k__BackingField":")" + id + R"(","<ValueOn>k__BackingField":)" +
               std::to_string(value) + "}";
    }
    static std::string Joined(const std::vector<std::string>& pieces) {
        std::string out;
        for (const auto& p : pieces) out += (out.empty() ? "" : "|") + p;
        return out;
    }
};

}  // namespace Brackwater::test
