/*
 * Checks event subscriptions and the main-thread callback queue by counting or logging calls in
 * captured locals. The event cases tie a callback's life to its subscription, then let handlers
 * change the subscriber list, raise again or destroy the event in mid-raise. The dispatcher cases
 * begin with Clear because its queue is reached through static calls and would carry callbacks
 * over between tests.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include "engine/core/MainThreadDispatcher.h"

#include <thread>

namespace bw {
namespace {

TEST(Event, SubscriptionUnsubscribesWhenDestroyed) {
    Event<int> e;
    int sum = 0;
    {
        Subscription s = e.Subscribe([&](int v) { sum += v; });
        e.Raise(2);
    }
    e.Raise(5);
    EXPECT_EQ(sum, 2);
    EXPECT_EQ(e.SubscriberCount(), 0u);
}

TEST(Event, SubscriptionOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
    }
    EXPECT_FALSE(s.Active());
    s.Reset();
}

TEST(Event, SubscriberRemovedDuringRaiseIsNotCalledAfterwards) {
    Event<> e;
    int secondCalls = 0;
    Subscription second;
    // Runs before second's handler by order of subscription, so the removal happens while second
    // is still waiting for its turn.
    Subscription first = e.Subscribe([&] { second.Reset(); });
    second = e.Subscribe([&] { ++secondCalls; });
    e.Raise();
    EXPECT_EQ(secondCalls, 0);
}

TEST(Event, SubscriberAddedDuringRaiseWaitsForTheNextRaise) {
    Event<> e;
    int lateCalls = 0;
    Subscription late;
    Subscription first = e.Subscribe([&] {
        if (!late.Active()) late = e.Subscribe([&] { ++lateCalls; });
    });
    e.Raise();
    EXPECT_EQ(lateCalls, 0);
    e.Raise();
    EXPECT_EQ(lateCalls, 1);
}

TEST(Event, RaisingAgainFromAHandlerReachesEverySubscriberInOrder) {
    // A health hurt again from its own change event: the inner raise runs to the end first.
    Event<int> e;
    std::vector<std::string> calls;
    Subscription a = e.Subscribe([&](int depth) {
        calls.push_back("a" + std::to_string(depth));
        // Only depth 0 raises again, which bounds the recursion.
        if (depth == 0) e.Raise(1);
    });
    Subscription b = e.Subscribe([&](int depth) { calls.push_back("b" + std::to_string(depth)); });
    e.Raise(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a0", "a1", "b1", "b0"}));
}

TEST(Event, HandlerMayDestroyTheEventsOwner) {
    auto owner = std::make_unique<Event<>>();
    int after = 0;
    // This frees the event while its Raise is still on the stack, so Raise must not touch the
    // event's members once the handler returns.
    Subscription a = owner->Subscribe([&] { owner.reset(); });
    Subscription b = owner->Subscribe([&] { ++after; });
    owner->Raise();
    EXPECT_EQ(owner, nullptr);
}

TEST(MainThreadDispatcher, RunsCallbacksFromOtherThreadsOnDrainOnly) {
    MainThreadDispatcher::Clear();
    int ran = 0;
    std::thread t([&] {
        for (int i = 0; i < 100; ++i) MainThreadDispatcher::Enqueue([&] { ++ran; });
    });
    t.join();
    // The join makes this read free of races, and zero shows that Enqueue itself runs nothing.
    EXPECT_EQ(ran, 0);
    MainThreadDispatcher::Drain();
    EXPECT_EQ(ran, 100);
}

TEST(MainThreadDispatcher, CallbacksQueuedWhileDrainingWaitAFrame) {
    MainThreadDispatcher::Clear();
    int inner = 0;
    MainThreadDispatcher::Enqueue([&] { MainThreadDispatcher::Enqueue([&] { ++inner; }); });
    MainThreadDispatcher::Drain();
    EXPECT_EQ(inner, 0);
    MainThreadDispatcher::Drain();
    EXPECT_EQ(inner, 1);
}

}  // namespace
}  // namespace bw
