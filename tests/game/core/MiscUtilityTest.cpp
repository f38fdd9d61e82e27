/*
 * Checks number rounding, seeded shuffling and several small scene helpers. The rounding and
 * shuffle tests need no engine and compare return values or generator state directly. The
 * remaining tests share one engine fixture: they build objects, set the component fields, run
 * frames where time matters, and then read transforms, materials and active flags. The component
 * under test gets its fields before the frames or calls that use them.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "game/core/MiscUtility.h"

namespace {

TEST(MiscUtility, RoundToNearestCases) {
    using R = MiscUtility::RoundingType;
    // The value is divided by the step, rounded to a whole number and multiplied back. So 1350
    // gives 13.5, which goes to the even 14 and 1400, while -150 with Floor gives -1.5, then -2
    // and -200.
    struct Case {
        float value;
        int nearest;
        R type;
        int want;
    } cases[] = {
        {1250, 100, R::Round, 1200},  // 12.5 goes to the even 12
        {1350, 100, R::Round, 1400}, {1201, 100, R::Ceiling, 1300},
        {-150, 100, R::Floor, -200}, {99.9f, 10, R::Floor, 90},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MiscUtility::RoundToNearest(c.value, c.nearest, c.type), c.want) << c.value;
    EXPECT_EQ(MiscUtility::RoundToNearest(1250, 100, R::Round), 1200);
}

TEST(MiscUtility, ShuffleDrawsOneLessThanTheCountAndRepeatsForASeed) {
    std::vector<int> one{7};
    // Two generators with the same seed start equal, so comparing them after the call shows
    // whether the shuffle consumed a number.
    bw::SeededRandom rng(42), untouched(42);
    MiscUtility::Shuffle(one, &rng);
    EXPECT_EQ(rng, untouched);  // 0 or 1 items: no draw

    std::vector<int> a(10), b(10);
    std::iota(a.begin(), a.end(), 0);
    std::iota(b.begin(), b.end(), 0);
    bw::SeededRandom r1(9), r2(9), counter(9);
    MiscUtility::Shuffle(a, &r1);
    MiscUtility::Shuffle(b, &r2);
    EXPECT_EQ(a, b);
    // Replays nine draws, for n from 10 down to 2, on a third generator with the same seed. Ending
    // in the same state shows that the shuffle drew equally often.
    for (int n = 10; n > 1; --n) counter.Range(0, n);
    EXPECT_EQ(r1, counter);  // exactly n - 1 draws
    std::vector<int> sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));  // a permutation
}

}  // namespace

#include "engine/anim/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/SimpleAnimationCallbackHandler.h"
#include "game/core/SimpleMoveController.h"
#include "tests/support/EngineFixture.h"

namespace {

class SmallUtilities : public bw::test::EngineTest {};

// The model is 4 deep and must fit into 2, so the factor is 2 / 4 = 0.5 for the whole model: scale
// (1, 1, 4) becomes (0.5, 0.5, 2). The slot's world position is the parent's (5, 0, 0) plus the
// local (0, 1, 0), which is where the model must end up.
TEST_F(SmallUtilities, CenterAndScaleToFitTakesTheSmallestFactorAndCentresOnTheSlot) {
    auto* slotParent = bw::GameObject::Create("card");
    slotParent->transform()->SetPosition({5, 0, 0});
    auto* slot = bw::GameObject::Create("slot", slotParent->transform());
    slot->transform()->SetLocalPosition({0, 1, 0});
    bw::GameObject* model = bw::CreatePrimitive(bw::PrimitiveType::Cube, "model");
    model->transform()->SetLocalScale({1, 1, 4});
    model->transform()->SetPosition({-3, 7, 2});
    MiscUtility::CenterAndScaleToFit(model, slot->transform(), 2, 2);
    bw::Vector3 s = model->transform()->LossyScale();
    EXPECT_NEAR(s.x, 0.5f, 1e-4f);
    EXPECT_NEAR(s.y, 0.5f, 1e-4f);
    EXPECT_NEAR(s.z, 2.0f, 1e-4f);
    bw::Vector3 p = model->transform()->Position();
    EXPECT_NEAR(p.x, 5, 1e-4f);
    EXPECT_NEAR(p.y, 1, 1e-4f);
    EXPECT_NEAR(p.z, 0, 1e-4f);
    EXPECT_EQ(slot->transform()->Parent(), slotParent->transform());  // the slot goes back where it was

    // With no renderer there are no bounds to fit, so the scale has to stay as it was.
    bw::GameObject* bare = bw::GameObject::Create("no renderers");
    MiscUtility::CenterAndScaleToFit(bare, slot->transform(), 2, 2);
    EXPECT_EQ(bare->transform()->LocalScale(), bw::Vector3::One());
    bw::GameObject* flat = bw::CreatePrimitive(bw::PrimitiveType::Cube, "flat");
    flat->transform()->SetLocalScale({0, 0, 0});
    MiscUtility::CenterAndScaleToFit(flat, slot->transform(), 2, 2);
    EXPECT_EQ(flat->transform()->LocalScale(), bw::Vector3::Zero());  // empty bounds: no infinite scale
}

TEST_F(SmallUtilities, MoveControllerAndAnimationCallbackTargets) {
    auto* mover = bw::GameObject::Create("mover")->AddComponent<SimpleMoveController>();
    mover->movementVector = {6, 0, 0};
    mover->isActive = true;
    bw::Time::SetTimeScale(0.5f);
    Frames(60);  // one second of real time, half a second of game time
    // Expected travel is 6 units per second times 0.5 seconds. One frame moves 0.05, so the
    // tolerance allows about two frames of difference.
    EXPECT_NEAR(mover->transform()->Position().x, 3.0f, 0.11f);

    bw::LogCapture log;
    auto* extra = bw::GameObject::Create("extra");
    auto* handler = bw::GameObject::Create("fx")->AddComponent<SimpleAnimationCallbackHandler>();
    handler->additionalCallbackGameObjects = {extra};
    int fired = 0;
    bw::Subscription s = handler->TriggerEvents[3].Subscribe([&] { ++fired; });
    handler->Trigger(3);
    EXPECT_EQ(fired, 1);
    // The fx object has no Animator, so the call must end in a logged error that names the object.
    handler->ToggleAnimationBool("Open");
    EXPECT_TRUE(log.HasError("Did not assign the Animator on fx!"));
    // Both the handler's own object and the listed extra one must go inactive.
    handler->DeactivateThis();
    EXPECT_FALSE(extra->ActiveSelf());
    EXPECT_FALSE(handler->gameObject()->ActiveSelf());
}

}  // namespace

#include "engine/physics/MeshCollider.h"
#include "game/core/MaskObject.h"

namespace {

TEST_F(SmallUtilities, MaskObjectOrdersWaterLastAndHidesGroundPlanes) {
    bw::GameObject* water = bw::CreatePrimitive(bw::PrimitiveType::Plane, "Sewer Water");
    bw::GameObject* rim = bw::CreatePrimitive(bw::PrimitiveType::Cube, "Rim");
    auto* plane = bw::GameObject::Create("Ground Plane 2");
    plane->AddComponent<bw::MeshCollider>();
    auto* mask = bw::GameObject::Create("mask");
    // The mask object stays inactive until ObjMasked is filled, so the component has its list when
    // it wakes.
    mask->SetActive(false);
    mask->AddComponent<MaskObject>()->ObjMasked = {water, rim};
    mask->SetActive(true);
    Frames(1);
    EXPECT_TRUE(water->GetComponent<bw::MeshRenderer>()->material.transparent);
    EXPECT_FALSE(rim->GetComponent<bw::MeshRenderer>()->material.transparent);
    // The plane is not in ObjMasked, so the mask has to find it in the scene by itself.
    EXPECT_FALSE(plane->ActiveSelf());
}

}  // namespace
