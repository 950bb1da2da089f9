#include <gtest/gtest.h>

#include <memory>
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
