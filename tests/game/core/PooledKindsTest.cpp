/*
 * Checks two kinds of pooled effect, an animated object and a particle system, and a component
 * that follows another object. The pooled tests build a prefab, put it into a ResourceManager pool
 * of one copy, and request it twice. With a single copy, getting the same object again shows that
 * it went back to the pool, and its state shows whether it was restarted. The follower test needs
 * no pool.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/ResourceManagedAnimatedObject.h"
#include "game/core/ResourceManagedParticleSystem.h"
#include "game/core/ResourceManager.h"
#include "game/core/TrackGameObject.h"
#include "tests/engine/anim/AnimRig.h"
#include "tests/support/EngineFixture.h"

namespace {

using Brackwater::Managers::ResourceManager;

// A "Pop" state of 0.5 s whose end event hands the object back to its pool.
std::shared_ptr<bw::AnimatorController> PopController() {
    bw::AnimationClip clip = bw::test::HoldClip("pop", 0, 0.5f, false);
    // The event sits at the very end of the clip, so the object is handed back once the state has
    // played through.
    clip.Event(0.5f, "OnAnimationCompleted");
    auto c = std::make_shared<bw::AnimatorController>();
    c->name = "Pop";
    c->Layer("Base").states = {bw::test::State("Idle", clip.name), bw::test::State("Pop", clip.name)};
    // The clip is moved only after both states have copied its name; moving it earlier would leave
    // clip.name unspecified.
    c->clips = {std::move(clip)};
    return c;
}

class PooledKindsTest : public bw::test::EngineTest {
protected:
    // Builds a manager with one pool named "Fx". The manager's object stays inactive until the
    // pool is listed, because the pools are built when it wakes.
    ResourceManager* Manager(bw::GameObject* prefab, int size) {
        prefab->SetActive(false);
        bw::GameObject* go = bw::GameObject::Create("ResourceManager");
        go->SetActive(false);
        auto* m = go->AddComponent<ResourceManager>();
        m->pools.push_back({"Fx", prefab, size});
        go->SetActive(true);
        return m;
    }
};

TEST_F(PooledKindsTest, AnimatedObjectReplaysItsStateAndReturnsAtItsEnd) {
    bw::GameObject* prefab = bw::test::MakeRig();
    auto* animator = prefab->AddComponent<bw::Animator>();
    animator->SetController(PopController());
    // The state to replay and the animator are set on the prefab, before the manager makes its
    // copy from it.
    prefab->AddComponent<ResourceManagedAnimatedObject>()->BaseAnimationStateName = "Pop";
    prefab->GetComponent<ResourceManagedAnimatedObject>()->anim = animator;
    ResourceManager* m = Manager(prefab, 1);

    bw::GameObject* a = m->SpawnFromPool("Fx", {1, 0, 0});
    ASSERT_NE(a, nullptr);
    Frames(1);
    EXPECT_TRUE(a->GetComponent<bw::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Pop"));
    EXPECT_TRUE(a->ActiveSelf());
    // Together with the frame above this is 41 frames, about 0.68 s at 60 frames per second.
    Frames(40);  // past the 0.5 s clip: the end event deactivates it
    EXPECT_FALSE(a->ActiveSelf());
    // Back in the pool: the next request reuses it from the start of the state.
    EXPECT_EQ(m->SpawnFromPool("Fx", {}), a);
    Frames(1);
    // A restarted state is about 0.03 through after one frame (1/60 s of 0.5 s), while one that
    // was not restarted would be at or near its end.
    EXPECT_LT(a->GetComponent<bw::Animator>()->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(PooledKindsTest, ParticleEffectRestartsCleanOnEachHandOut) {
    bw::GameObject* prefab = bw::GameObject::Create("Sparks");
    auto* ps = prefab->AddComponent<bw::ParticleSystem>();
    ps->playOnAwake = false;
    // At 200 particles per second, ten frames are enough for about 33, so the count below cannot
    // be zero by chance.
    ps->rateOverTime = 200;
    prefab->AddComponent<ResourceManagedParticleSystem>();
    ResourceManager* m = Manager(prefab, 1);

    bw::GameObject* a = m->SpawnFromPool("Fx", {});
    auto* live = a->GetComponent<bw::ParticleSystem>();
    EXPECT_TRUE(live->IsPlaying());
    Frames(10);
    EXPECT_GT(live->ParticleCount(), 0);
    // The effect is stopped and put back with particles already emitted. A count of zero after the
    // next request shows that the old ones were cleared.
    live->Stop();
    a->SetActive(false);
    EXPECT_EQ(m->SpawnFromPool("Fx", {}), a);
    EXPECT_TRUE(live->IsPlaying());
    EXPECT_EQ(live->ParticleCount(), 0);
}

// The follower's place is the target's (2, 0, 3) plus the offset (0, 0, -1) and the child's (0, 1,
// 0), which gives (2, 1, 2). Losing the target either deactivates the follower or leaves it
// active, depending on destroyWithParent.
TEST_F(PooledKindsTest, FollowerTracksWithOffsetAndChildThenStopsOrDeactivates) {
    struct Case {
        bool destroyWithParent;
        bool activeAfterLoss;
    };
    for (Case c : {Case{true, false}, Case{false, true}}) {
        bw::GameObject* target = bw::GameObject::Create("Target");
        target->transform()->SetPosition({2, 0, 3});
        bw::GameObject* child = bw::GameObject::Create("Child");
        child->transform()->SetPosition({0, 1, 0});
        bw::GameObject* follower = bw::GameObject::Create("Follower");
        auto* track = follower->AddComponent<TrackGameObject>();
        track->trackedObject = target->transform();
        track->offset = {0, 0, -1};
        track->childObject = child->transform();
        track->destroyWithParent = c.destroyWithParent;
        Frames(1);
        EXPECT_EQ(follower->transform()->Position(), (bw::Vector3{2, 1, 2}));

        bw::Object::Destroy(target);
        Frames(2);
        EXPECT_EQ(follower->ActiveSelf(), c.activeAfterLoss) << c.destroyWithParent;
        // In both cases the follower stays at its last place and does not jump to the origin.
        EXPECT_EQ(follower->transform()->Position(), (bw::Vector3{2, 1, 2}));
    }
}

}  // namespace
