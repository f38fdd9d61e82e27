/*
 * Checks that a set of owners reports a change only when it goes from empty to held and back,
 * however its owners leave. The fixture records every reported change, so {true, false} means one
 * switch on and one off. Owners enter through Add or a Token, and leave through Remove, the
 * Token's release or the destruction of their object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/OwnerSet.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

// Holds an owner in a set for a number of seconds, as a blocking coroutine does.
class Holder : public Component {
public:
    Task<> HoldFor(OwnerSet* set, float seconds) {
        // The token lives in the coroutine's frame, so it is released when the wait ends and also
        // when the frame is destroyed early.
        OwnerSet::Token held = set->Hold();
        co_await Seconds(seconds);
    }
};

class OwnerSetTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        changed = set.OnStateChanged.Subscribe([this](bool on) { changes.push_back(on); });
    }
    // Members are destroyed in reverse order, so changed unsubscribes while changes and set still
    // exist.
    OwnerSet set;
    std::vector<bool> changes;
    Subscription changed;
};

TEST_F(OwnerSetTest, SwitchesOnFirstOwnerAndOffWithTheLast) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* stranger = GameObject::Create("stranger");
    EXPECT_TRUE(set.Add(a));
    EXPECT_FALSE(set.Add(a));  // counts once
    EXPECT_TRUE(set.Add(b));
    EXPECT_FALSE(set.Add(nullptr));
    EXPECT_FALSE(set.Remove(stranger));  // not an owner: removes nothing
    // The result tells whether an owner left, not whether the state changed: b still holds the
    // set.
    EXPECT_TRUE(set.Remove(a));
    EXPECT_TRUE(set.Any());
    EXPECT_TRUE(set.Remove(b));
    EXPECT_FALSE(set.Any());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(OwnerSetTest, AnOwnerWhoseObjectIsDestroyedLeavesByTheNextFrame) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    set.Add(a);
    set.Add(b);
    Object::Destroy(b->AddComponent<Holder>());  // a component of the owner going is not the owner going
    Object::Destroy(a);
    Frames(1);
    EXPECT_EQ(set.Count(), 1u);
    EXPECT_TRUE(set.Contains(b));
    Object::Destroy(b);
    Frames(1);
    EXPECT_TRUE(set.Empty());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(OwnerSetTest, ACoroutinesOwnerLeavesHoweverTheCoroutineEnds) {
    struct Case {
        const char* name;
        void (*interrupt)(Holder*);  // null: the wait runs out
    };
    const Case cases[] = {
        {"runs out", nullptr},
        {"object destroyed", [](Holder* h) { Object::Destroy(h->gameObject()); }},
        {"component destroyed", [](Holder* h) { Object::Destroy(h); }},
        {"object deactivated", [](Holder* h) { h->gameObject()->SetActive(false); }},
        {"coroutines stopped", [](Holder* h) { h->StopAllCoroutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        changes.clear();
        auto* holder = GameObject::Create(c.name)->AddComponent<Holder>();
        holder->StartCoroutine(holder->HoldFor(&set, 1.0f));
        Frames(10);
        EXPECT_TRUE(set.Any());
        if (c.interrupt) c.interrupt(holder);
        // An interrupted hold must be gone within one frame. Otherwise 10 + 60 frames of 1/60 s
        // take the coroutine past its 1 s wait.
        Frames(c.interrupt ? 1 : 60);
        EXPECT_TRUE(set.Empty());
        EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    }
}

TEST_F(OwnerSetTest, ATokenRemovesOnlyItsOwnerOnceAndMayOutliveItsSet) {
    GameObject* a = GameObject::Create("a");
    OwnerSet::Token first = set.Hold();
    OwnerSet::Token second = set.Hold();
    set.Add(a);
    OwnerSet::Token moved = std::move(first);
    first.Reset();  // moved from: holds nothing
    // Each token counts as an owner of its own, so two tokens and a make three.
    EXPECT_EQ(set.Count(), 3u);
    moved.Reset();
    moved.Reset();
    EXPECT_EQ(set.Count(), 2u);
    set.Remove(a);
    // Assigning an empty token over a held one releases the hold.
    second = OwnerSet::Token();
    EXPECT_TRUE(set.Empty());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    auto gone = std::make_unique<OwnerSet>();
    OwnerSet::Token late = gone->Hold();
    gone.reset();
    // The token outlives the set here, so its release must notice that and not reach into freed
    // memory.
    late.Reset();  // nothing left to remove from
}

}  // namespace
}  // namespace bw
