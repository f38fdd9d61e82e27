/*
 * Puts the player on a floor in a scene without a GameManager and lets tests steer it with queued
 * pointer events. SetUp attaches input and UI to the frame before the player exists, then runs two
 * frames so that the parts meant for a level are gone. Tests queue events, step frames and read
 * the movement part's target or the body's velocity.
 */
#pragma once
#include <vector>

#include "engine/core/Time.h"
#include "engine/data/AssetDatabase.h"
#include "engine/data/Template.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/UIFrameBridge.h"
#include "game/combat/player/PlayerController.h"
#include "tests/engine/ui/UIFixture.h"

namespace Brackwater::Player::test {

// The player template standing on a wide floor in a hub-like scene (no level manager), with the input and
// the UI fed every frame as in the game.
class PlayerTest : public bw::test::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        bw::AssetDatabase::SetRoot(BW_SOURCE_DIR "/assets");
        hooks_.push_back(bw::Input::AttachToFrame());
        for (auto& h : bw::UIFrameBridge::Attach()) hooks_.push_back(std::move(h));
        bw::GameObject* floor = bw::GameObject::Create("Floor");
        floor->SetLayer(3);
        floor->transform()->SetPosition({0, -0.5f, 0});
        floor->transform()->SetLocalScale({200, 1, 200});
        floor->AddComponent<bw::BoxCollider>();
        player = bw::Template::Instantiate("templates/player/Player.json", bw::Vector3(), bw::Quaternion());
        ASSERT_NE(player, nullptr);
        Frames(2);
        movement = player->GetComponent<PlayerMovementController>();
        input = player->GetComponent<PlayerInputController>();
        ASSERT_NE(movement, nullptr);
        ASSERT_NE(input, nullptr);
    }
    void TearDown() override {
        // This switch is static, so a test that turns it on would otherwise change the tests after
        // it.
        PlayerInputController::SetReadsTouches(false);
        // Dropping the subscriptions detaches input and UI from the frame before the base class
        // takes the scene down.
        hooks_.clear();
        UITest::TearDown();
    }

    // Only queues the event; it takes effect when the next frame runs.
    void Pointer(bw::PointerEvent::Kind kind, bw::Vector2 p, int finger = 0) {
        bw::Input::Queue({kind, finger, p});
    }
    void Down(bw::Vector2 p, int finger = 0) { Pointer(bw::PointerEvent::Kind::Down, p, finger); }
    void Move(bw::Vector2 p, int finger = 0) { Pointer(bw::PointerEvent::Kind::Move, p, finger); }
    void Up(bw::Vector2 p, int finger = 0) { Pointer(bw::PointerEvent::Kind::Up, p, finger); }

    // Uses the target speed, which follows the stick at once, and not the current speed, which
    // eases towards it.
    float SpeedFraction() const { return movement->MovementSpeedTarget() / movement->MovementSpeed(); }
    bw::Vector3 Heading() const { return movement->TargetForward().Normalized(); }
    bw::Vector3 HorizontalVelocity() const {
        bw::Vector3 v = player->GetComponent<bw::Rigidbody>()->Velocity();
        return {v.x, 0, v.z};
    }

    bw::GameObject* player = nullptr;
    PlayerMovementController* movement = nullptr;
    PlayerInputController* input = nullptr;

private:
    std::vector<bw::Subscription> hooks_;
};

}  // namespace Brackwater::Player::test
