#include <gtest/gtest.h>

#include "engine/data/Template.h"
#include "game/core/TransitionCanvas.h"
#include "tests/support/EngineFixture.h"

namespace Brackwater::UI {
namespace {

class Transition : public bw::test::EngineTest {};

// The game's own transition: its animator covers the screen on TransitionOut and clears it on TransitionIn.
TEST_F(Transition, CoversAndClearsTheScreenAndIgnoresAnInWithoutAnOut) {
    bw::LogCapture log;
    bw::GameObject* go = bw::Template::Instantiate("templates/managers/TransitionCanvas.json");
    ASSERT_NE(go, nullptr);
    auto* t = TransitionCanvas::Instance();
    ASSERT_NE(t, nullptr);
    bw::Transform* cover = go->transform()->Find("Cover");
    ASSERT_NE(cover, nullptr);
    Frames(5);
    EXPECT_NEAR(cover->LocalScale().x, 0, 1e-4f);

    t->TransitionIn();  // no transition out before it: nothing happens
    EXPECT_FALSE(t->DidTransitionOut());
    t->TransitionOut();
    Frames(40);
    EXPECT_NEAR(cover->LocalScale().x, 1, 1e-3f);
    EXPECT_TRUE(t->DidTransitionOut());
    t->TransitionIn();
    Frames(40);
    EXPECT_NEAR(cover->LocalScale().y, 0, 1e-3f);
    EXPECT_EQ(log.CountErrors(), 0);
}

}  // namespace
}  // namespace Brackwater::UI
