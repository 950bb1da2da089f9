/*
 * Subscribes lambdas to events and reads back what they recorded, so that both the order of calls
 * and a skipped handler show in the result. The Subscription that Subscribe returns owns its
 * handler: resetting or destroying it removes the handler, which is why the tests keep
 * subscriptions in locals. The later tests change the list, or destroy the event, from inside a
 * running handler.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

using namespace engine;

TEST(EventTest, RaiseWithoutHandlersDoesNothing) {
    Event<int> ev;
    ev.Raise(3);
    EXPECT_TRUE(ev.Empty());
}

TEST(EventTest, HandlersRunInSubscriptionOrderWithArguments) {
    Event<int, float> ev;
    std::vector<int> seen;
    auto a = ev.Subscribe([&](int i, float f) { seen.push_back(i * 10 + static_cast<int>(f)); });
    auto b = ev.Subscribe([&](int i, float) { seen.push_back(-i); });
    ev.Raise(2, 3.0f);
    EXPECT_EQ(seen, (std::vector<int>{23, -2}));
}

TEST(EventTest, RaiseWorksOnTheListAsItWasWhenItBegan) {
    Event<> ev;
    std::vector<std::string> seen;
    // Declared before the first handler, which captures both by reference. late is inactive until
    // the first raise subscribes it, so the second raise adds no further handler.
    Subscription late, second;
    auto first = ev.Subscribe([&] {
        seen.push_back("first");
        if (!late.Active()) late = ev.Subscribe([&] { seen.push_back("late"); });
        second.Reset(); // removed during the raise: skipped from now on
    });
    second = ev.Subscribe([&] { seen.push_back("second"); });
    ev.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first"}));
    seen.clear();
    ev.Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "late"}));
}

TEST(EventTest, SubscriptionLifetimeControlsTheHandler) {
    Event<> ev;
    int calls = 0;
    {
        // The bag owns both handlers, so leaving this scope removes them and the raise after it
        // adds nothing to the two calls.
        Subscriptions bag;
        bag += ev.Subscribe([&] { ++calls; });
        bag += ev.Subscribe([&] { ++calls; });
        ev.Raise();
        EXPECT_EQ(ev.HandlerCount(), 2u);
    }
    ev.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(ev.Empty());

    Subscription moved = ev.Subscribe([&] { ++calls; });
    Subscription target = std::move(moved);
    moved.Reset(); // the moved-from one no longer owns the handler
    ev.Raise();
    EXPECT_EQ(calls, 3);
}

TEST(EventTest, SubscriptionMayOutliveItsEvent) {
    Subscription s;
    {
        auto ev = std::make_unique<Event<>>();
        s = ev->Subscribe([] {});
    }
    EXPECT_FALSE(s.Active());
    s.Reset(); // no crash: the event is gone
}

TEST(EventTest, HandlersMayChangeTheListWhileTheyRun) {
    // A running handler subscribes many more (the list grows under it) and then reads
    // its own captured state: the running handler must stay where it is.
    Event<> ev;
    std::vector<Subscription> added;
    std::string seenName;
    int lateCalls = 0;
    auto grower = ev.Subscribe([&, name = std::string("a name longer than any short-string buffer")] {
        // Each of the 64 waits for the next raise, so lateCalls stays 0 now and reaches 64 once
        // the grower is removed and the event raised again.
        for (int i = 0; i < 64; ++i) added.push_back(ev.Subscribe([&] { ++lateCalls; }));
        seenName = name;
    });
    ev.Raise();
    EXPECT_EQ(seenName, "a name longer than any short-string buffer");
    EXPECT_EQ(lateCalls, 0);
    grower.Reset();
    ev.Raise();
    EXPECT_EQ(lateCalls, 64);
    EXPECT_EQ(ev.HandlerCount(), 64u);
}

TEST(EventTest, RemovalDuringNestedRaisesIsSweptAfterTheOutermost) {
    Event<int> ev;
    std::vector<std::string> seen;
    Subscription self, other;
    // The outer raise logs self0, the nested one self1 and other1. After both resets the count is
    // 0 at once, Raise(2) finds nothing, and the outer raise skips other when it carries on.
    self = ev.Subscribe([&](int depth) {
        seen.push_back("self" + std::to_string(depth));
        if (depth == 0) {
            ev.Raise(1);  // nested: runs both while the outer raise is under way
            self.Reset(); // removes the handler that is running
            other.Reset();
            EXPECT_EQ(ev.HandlerCount(), 0u);
            ev.Raise(2); // nothing left to run
        }
    });
    other = ev.Subscribe([&](int depth) { seen.push_back("other" + std::to_string(depth)); });
    ev.Raise(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"self0", "self1", "other1"}));
    EXPECT_TRUE(ev.Empty());

    int calls = 0;
    auto fresh = ev.Subscribe([&](int) { ++calls; });
    ev.Raise(0);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(self.Active());
}

TEST(EventTest, AHandlerMayDestroyTheEventItRuns) {
    auto ev = std::make_unique<Event<>>();
    std::vector<std::string> seen;
    auto first = ev->Subscribe([&] {
        seen.push_back("first");
        // Destroys the event while its Raise is still on the stack. The raise has to finish from
        // state that outlives the event object, since second is still expected to run.
        ev.reset();
    });
    auto second = ev->Subscribe([&] { seen.push_back("second"); });
    ev->Raise();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(first.Active());
    second.Reset();
}
