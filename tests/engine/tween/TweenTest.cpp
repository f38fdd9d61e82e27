/*
 * Creates tweens and sequences, moves time forward by hand and checks the values written, the
 * callbacks run and the state of the handles. Time advances either through Tweens::Update with
 * explicit steps or through the fixture's Frames, which the tests of time scale, coroutines and
 * destroyed objects use. Many getters and setters refer to local variables, so a tween must not be
 * updated once those locals are gone. Expected numbers follow from linear easing, where half the
 * time is half the way, except in the tests of the eases and of the curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineFixture.h"

namespace bw {
namespace {

class TweenTest : public test::EngineTest {
protected:
    Transform* Object(const char* name = "t") { return GameObject::Create(name)->transform(); }
};

// The values are fractions of the way from start to end. They may leave the range 0 to 1, as the
// Back and Elastic eases overshoot.
struct EaseCase {
    Ease ease;
    float atQuarter;
    float atHalf;
};

// A tween of 0..100 over one second, sampled at 0.25 s and 0.5 s.
TEST_F(TweenTest, EachEaseGivesItsValuesAtSetTimes) {
    // InQuad at a quarter is 0.25 * 0.25 = 0.0625, so the tween stands at 6.25. OutQuad mirrors
    // it: 1 - 0.75 * 0.75 = 0.4375. The InOut eases are symmetric and pass through 0.5 at half
    // time.
    const EaseCase cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InSine, 0.07612f, 0.29289f},
        {Ease::OutSine, 0.38268f, 0.70711f},
        {Ease::InOutSine, 0.14645f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
        {Ease::InBack, -0.06413f, -0.08770f},
        {Ease::OutBack, 0.81741f, 1.08770f},
        {Ease::InOutBack, -0.09968f, 0.5f},
        {Ease::InElastic, -0.00552f, -0.015625f},
        {Ease::OutElastic, 0.91161f, 1.015625f},
        {Ease::InOutElastic, -0.0078125f, 0.5f},
        {Ease::InBounce, 0.02734f, 0.234375f},
        {Ease::OutBounce, 0.47266f, 0.765625f},
        {Ease::InOutBounce, 0.11719f, 0.5f},
    };
    for (const EaseCase& c : cases) {
        float value = 0;
        Tween t =
            Tweens::To([&] { return value; }, [&](float v) { value = v; }, 100.0f, 1.0f).SetEase(c.ease);
        Tweens::Update(0.25f, 0.25f);
        EXPECT_NEAR(value, 100 * c.atQuarter, 0.01f) << "ease " << static_cast<int>(c.ease) << " at 0.25";
        Tweens::Update(0.25f, 0.25f);
        EXPECT_NEAR(value, 100 * c.atHalf, 0.01f) << "ease " << static_cast<int>(c.ease) << " at 0.5";
        Tweens::Update(0.5f, 0.5f);
        // Whatever the ease, the last update must land on the end value itself, and the handle
        // goes inactive with it. No tween is therefore left over for the next round, whose value
        // is a new local.
        EXPECT_FLOAT_EQ(value, 100) << "ease " << static_cast<int>(c.ease) << " at the end";
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, DesignerCurveIsTheEase) {
    // One second of two is curve time 0.5, exactly on the middle key, so the result is 10 * 0.8 =
    // 8 however the curve runs between its keys.
    AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 0.8f, 0, 0}, {1, 1, 0, 0}});
    float value = 0;
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 10.0f, 2.0f).SetEase(curve);
    Tweens::Update(1.0f, 1.0f);
    EXPECT_NEAR(value, 8.0f, 1e-4f);
}

TEST_F(TweenTest, TransformTweensStartFromTheCurrentValue) {
    Transform* t = Object();
    t->SetPosition({2, 0, 0});
    // Moves from 2 to 12, so x is 7 half way. A start taken as zero would give 6.
    Tweens::Move(t, {12, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Transform* s = Object();
    Tweens::Scale(s, 3.0f, 1.0f).SetEase(Ease::Linear);
    Transform* r = Object();
    Tweens::Rotate(r, {0, 90, 0}, 1.0f).SetEase(Ease::Linear);
    Transform* j = Object();
    // One hop of height 2 over a distance of 10: x is 5 at half time while y is at its peak, and y
    // is back at 0 on landing.
    Tweens::Jump(j, {10, 0, 0}, 2.0f, 1, 1.0f).SetEase(Ease::Linear);
    Transform* child = Object();
    // The parent moves at the same time; LocalMove is checked in local space, where that motion
    // does not count.
    child->SetParent(t, false);
    Tweens::LocalMove(child, {0, 4, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::Update(0.5f, 0.5f);
    EXPECT_NEAR(t->Position().x, 7.0f, 1e-4f);
    EXPECT_NEAR(s->LocalScale().y, 2.0f, 1e-4f);
    EXPECT_NEAR(r->EulerAngles().y, 45.0f, 1e-2f);
    EXPECT_NEAR(j->Position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(j->Position().y, 2.0f, 1e-4f);  // the top of the hop
    EXPECT_NEAR(child->LocalPosition().y, 2.0f, 1e-4f);
    Tweens::Update(0.5f, 0.5f);
    EXPECT_NEAR(j->Position().y, 0.0f, 1e-4f);
    EXPECT_NEAR(t->Position().x, 12.0f, 1e-4f);
}

TEST_F(TweenTest, DelayLoopsAndYoyo) {
    struct Case {
        LoopType type;
        float at;
        float expected;
    };
    // After the delay of 0.5 s two loops of one second end at 2.5 s. At 1.75 s the second loop is
    // a quarter done, which is 0.25 for Restart and 0.75 for Yoyo on its way back.
    const Case cases[] = {
        {LoopType::Restart, 0.4f, 0.0f},  // still in the delay
        {LoopType::Restart, 1.75f, 0.25f}, {LoopType::Yoyo, 1.75f, 0.75f}, {LoopType::Yoyo, 2.0f, 0.5f},
        {LoopType::Yoyo, 3.5f, 0.0f},  // two loops of yoyo end where they started
        {LoopType::Restart, 3.5f, 1.0f},
    };
    for (const Case& c : cases) {
        // Cases that stop before 2.5 s leave a tween unfinished, and its lambdas refer to locals
        // of a round that is over. It must be gone before the next Update.
        Tweens::Reset();
        float value = 0;
        int completes = 0;
        Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .SetDelay(0.5f)
            .SetLoops(2, c.type)
            .OnComplete([&] { ++completes; });
        // A single step has to carry the tween through the delay and across loop borders, and may
        // still complete it only once.
        Tweens::Update(c.at, c.at);
        EXPECT_NEAR(value, c.expected, 1e-4f) << "at " << c.at;
        EXPECT_EQ(completes, c.at >= 2.5f ? 1 : 0) << "at " << c.at;
    }
}

TEST_F(TweenTest, ScaledAndUnscaledTime) {
    Transform* a = Object("a");
    Transform* b = Object("b");
    Tweens::Move(a, {10, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // SetUpdate(true) puts this tween on unscaled time, so it keeps moving at time scale 0 while
    // the other one stands still. Thirty frames are about half a second, which is half of the 10
    // units.
    Tweens::Move(b, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_FLOAT_EQ(a->Position().x, 0.0f);
    EXPECT_NEAR(b->Position().x, 5.0f, 0.05f);
}

TEST_F(TweenTest, SpeedBasedTakesDistanceOverSpeed) {
    Transform* t = Object();
    // Speed-based turns the 5 from seconds into units per second, so 10 units take 2 s and x is 5
    // after one second. As a plain duration it would be 2.
    Tween tw = Tweens::Move(t, {10, 0, 0}, 5.0f).SetEase(Ease::Linear).SetSpeedBased();
    Tweens::Update(1.0f, 1.0f);
    EXPECT_NEAR(t->Position().x, 5.0f, 1e-4f);
    EXPECT_FLOAT_EQ(tw.Duration(), 2.0f);
}

TEST_F(TweenTest, SequenceRunsAppendJoinInsertIntervalAndCallbacksInOrder) {
    std::vector<std::string> log;
    float a = 0, b = 0, c = 0;
    // Captures the float by reference, so a, b and c must outlive the sequence's last update.
    auto track = [&](float& v, const char* name) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .OnComplete([&log, name] { log.push_back(name); });
    };
    Sequence s = Tweens::NewSequence();
    // The timeline: a and b run together from 0 to 1 s, the interval lasts to 1.5 s, where the
    // callback sits, and c runs from there to 2.5 s. InsertCallback takes an absolute time, so it
    // does not move the end.
    s.Append(track(a, "a"))
        .Join(track(b, "b"))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("callback"); })
        .Append(track(c, "c"))
        .InsertCallback(0.25f, [&] { log.push_back("early"); });
    s.OnComplete([&] { log.push_back("sequence"); });
    Tweens::Update(0.5f, 0.5f);
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_NEAR(b, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    Tweens::Update(0.75f, 0.75f);  // 1.25: a and b done, inside the interval
    EXPECT_FLOAT_EQ(c, 0.0f);
    Tweens::Update(0.75f, 0.75f);  // 2.0: c half way
    EXPECT_NEAR(c, 0.5f, 1e-4f);
    Tweens::Update(1.0f, 1.0f);
    // Position in time decides the order, so "early" comes first although it was added last.
    // Entries that end together, like a and b, come in the order they were added, and the sequence
    // completes after its children.
    EXPECT_EQ(log, (std::vector<std::string>{"early", "a", "b", "callback", "c", "sequence"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceChildStartsFromTheValueItFindsWhenItsTurnComes) {
    Transform* t = Object();
    Tweens::NewSequence()
        .Append(Tweens::Move(t, {10, 0, 0}, 1.0f).SetEase(Ease::Linear))
        .Append(Tweens::Move(t, {10, 10, 0}, 1.0f).SetEase(Ease::Linear));
    // The second move starts at 1 s from (10, 0, 0), so x stays 10 and y is 5 at half its time.
    // Had it taken its start when it was created, x would be 5.
    Tweens::Update(1.5f, 1.5f);
    EXPECT_NEAR(t->Position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(t->Position().y, 5.0f, 1e-4f);
}

TEST_F(TweenTest, KillCompleteAndKillAll) {
    float v1 = 0, v2 = 0, v3 = 0;
    std::vector<std::string> log;
    auto make = [&](float& v, const char* name) {
        return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 1.0f)
            .SetEase(Ease::Linear)
            .OnComplete([&log, name] { log.push_back(std::string(name) + " complete"); })
            .OnKill([&log, name] { log.push_back(std::string(name) + " kill"); });
    };
    Tween t1 = make(v1, "1"), t2 = make(v2, "2"), t3 = make(v3, "3");
    Tweens::Update(0.5f, 0.5f);
    // Kill leaves the value where it is and runs only OnKill. Complete jumps to the end value and
    // runs OnComplete, then OnKill.
    t1.Kill();
    t2.Complete();
    EXPECT_FLOAT_EQ(v1, 0.5f);
    EXPECT_FLOAT_EQ(v2, 1.0f);
    // Only the third tween is still alive to be counted. The update after it shows that a killed
    // tween no longer writes.
    EXPECT_EQ(Tweens::KillAll(), 1);
    Tweens::Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(v3, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"1 kill", "2 complete", "2 kill", "3 kill"}));
    EXPECT_FALSE(t1.IsActive() || t2.IsActive() || t3.IsActive());
    t1.Kill();  // a dead handle does nothing
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillByTarget) {
    Transform* a = Object("a");
    Transform* b = Object("b");
    Tweens::Move(a, {1, 0, 0}, 1.0f);
    Tweens::Scale(a, 2.0f, 1.0f);
    Tween keep = Tweens::Move(b, {1, 0, 0}, 1.0f);
    // Both tweens on a are counted, the move and the scale, and the one on b stays.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_TRUE(keep.IsActive());
    Tweens::Scale(b, 2.0f, 1.0f);
    EXPECT_EQ(Tweens::Kill(b->gameObject()), 2);  // through the object, its transform's tweens
    EXPECT_FALSE(keep.IsActive());
}

TEST_F(TweenTest, TweenDiesQuietlyWithItsTarget) {
    LogCapture log;
    Transform* t = Object();
    bool called = false;
    Tween tw =
        Tweens::Move(t, {10, 0, 0}, 1.0f).OnComplete([&] { called = true; }).OnKill([&] { called = true; });
    Tween inSeq = Tweens::Scale(t, 2.0f, 1.0f);
    // The interval gives the sequence a second of its own after the scale, so there is something
    // left to play once that child is gone.
    Sequence s = Tweens::NewSequence().Append(inSeq).AppendInterval(1.0f);
    Frames(2);
    Object::Destroy(t->gameObject());
    Frames(2);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(inSeq.IsActive());
    EXPECT_TRUE(s.IsActive());  // the rest of the timeline plays on
    // Neither OnComplete nor OnKill may run when the target is destroyed, unlike with an explicit
    // Kill.
    EXPECT_FALSE(called);
    EXPECT_EQ(log.CountErrors(), 0);
}

TEST_F(TweenTest, SetterThatKillsItsOwnTweenIsSafe) {
    // Declared before the tween is made, so the setter can refer to the handle that To returns
    // only later.
    Tween self;
    float v = 0;
    self = Tweens::To([&] { return v; },
                      [&](float x) {
                          v = x;
                          self.Kill();
                      },
                      1.0f, 1.0f);
    Tweens::Update(0.1f, 0.1f);
    // The kill happened inside the first update, during the tween's own setter; the second one
    // must get along with the dead tween.
    Tweens::Update(0.1f, 0.1f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_GT(v, 0.0f);
}

// Run suspends at the await and sets done only after the tween has ended. The tween has to be
// assigned before the coroutine starts.
class AwaitsTween : public Component {
public:
    bool done = false;
    Tween tween;
    Task<> Run() {
        co_await tween.Await();
        done = true;
    }
};

TEST_F(TweenTest, CoroutineAwaitsATween) {
    auto* c = GameObject::Create("c")->AddComponent<AwaitsTween>();
    c->tween = Tweens::Move(c->transform(), {1, 0, 0}, 0.5f);
    c->StartCoroutine(c->Run());
    // Ten frames are about 0.17 s of the tween's 0.5 s; the 40 frames in all are about 0.67 s.
    Frames(10);
    EXPECT_FALSE(c->done);
    Frames(30);
    EXPECT_TRUE(c->done);
}

TEST_F(TweenTest, CapacitiesWarnOnlyWhenExceeded) {
    LogCapture log;
    Tweens::SetCapacity(1000, 1000);
    float v = 0;
    // Fills the capacity exactly. Update is never called here, so no tween completes and frees its
    // place.
    for (int i = 0; i < 1000; ++i) Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    for (int i = 0; i < 1000; ++i) Tweens::NewSequence();
    auto warnings = [&] {
        int n = 0;
        for (auto& e : log.Entries()) n += e.level == LogLevel::Warning;
        return n;
    };
    EXPECT_EQ(warnings(), 0);
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    EXPECT_EQ(warnings(), 1);
    // The tween beyond the limit is still created: it warns once and the capacity doubles. The
    // count is 1001 tweens plus 1000 sequences, which are active even when empty.
    EXPECT_EQ(Tweens::TweenCapacity(), 2000);
    EXPECT_EQ(Tweens::ActiveCount(), 2001);
}

TEST_F(TweenTest, BadArgumentsAreRefusedWithAnError) {
    LogCapture log;
    float v = 0;
    Tween t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    // The refused setting leaves the tween alive, so it can be used for the next check.
    t.SetLoops(0);
    EXPECT_TRUE(log.HasError("Tween: loops must be -1 (forever) or at least 1, got 0"));
    // The update sets the tween running by itself, and this is what makes Append refuse it.
    Tweens::Update(0.1f, 0.1f);
    Tweens::NewSequence().Append(t);
    EXPECT_TRUE(log.HasError("Sequence.Append: the tween already runs (on its own or in a sequence)"));
    EXPECT_FALSE(Tweens::Move(nullptr, {}, 1.0f).IsActive());
    EXPECT_TRUE(log.HasError("Tweens.Move: the target is null"));
    Transform* obj = Object();
    // Refused creation returns an inactive handle and logs the reason, and it adds nothing to the
    // active count checked below.
    EXPECT_FALSE(Tweens::Move(obj, {NAN, 0, 0}, 1.0f).IsActive());
    EXPECT_TRUE(log.HasError("Tweens.Move: the end value is not a number"));
    EXPECT_FALSE(Tweens::Scale(obj, 2.0f, -1.0f).IsActive());
    EXPECT_TRUE(log.HasError("Tweens.Scale: the duration must be a number of seconds, not negative"));
    EXPECT_EQ(Tweens::ActiveCount(), 2);  // the first tween and the sequence that refused it
    Tweens::SetCapacity(0, 5);
    EXPECT_TRUE(log.HasError("Tweens.SetCapacity: capacities must be positive, got 0 and 5"));
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// Offsets like 0.3 + 0.16 leave the last child a hair short of its end when the timeline ends.
TEST_F(TweenTest, EveryChildCompletesWhenItsSequenceEnds) {
    // With a gap of 0.16 the sequence lasts 0.3 + 0.16 + 0.55 = 1.01 s, with the longest gap 1.09
    // s. A hundred steps of 1/60 s are about 1.67 s, well past the end in each case.
    for (float gap : {0.16f, 0.2f, 0.24f, 0.12f}) {
        int completed = 0;
        float v = 0;
        Tween last = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.55f).OnComplete([&] {
            ++completed;
        });
        Tweens::NewSequence().AppendInterval(0.3f).AppendInterval(gap).Append(last);
        for (int i = 0; i < 100; ++i) Tweens::Update(1.0f / 60, 1.0f / 60);
        // Exactly once: the child must neither miss its completion at the end of the timeline nor
        // repeat it in the updates that follow.
        EXPECT_EQ(completed, 1) << gap;
        EXPECT_FLOAT_EQ(v, 1.0f);
    }
}

}  // namespace
}  // namespace bw
