#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/InlineFunction.h"

namespace {

using engine::InlineFunction;

// What a tween's accessor holds, kept inside, and a callable too big for that, kept on the
// heap: both are called with their arguments, moved (the source left empty) and destroyed
// exactly once, which a shared count they capture shows.
TEST(InlineFunction, KeepsCallsMovesAndDestroysWhatItHolds) {
    auto alive = std::make_shared<int>(0);
    struct Case {
        const char* Name;
        InlineFunction<int(int)> Make(const std::shared_ptr<int>& counted) const {
            if (!Big) return [counted](int x) { return x + *counted + 1; };
            std::array<char, 200> padding{};
            return [counted, padding](int x) { return x + *counted + 1 + padding[0]; };
        }
        bool Big;
    };
    for (const Case& c : {Case{"inline", false}, Case{"on the heap", true}}) {
        SCOPED_TRACE(c.Name);
        {
            InlineFunction<int(int)> f = c.Make(alive);
            EXPECT_EQ(alive.use_count(), 2);
            EXPECT_EQ(f(41), 42);
            InlineFunction<int(int)> g = std::move(f);
            EXPECT_FALSE(f) << "moved from";
            EXPECT_EQ(g(1), 2);
            EXPECT_EQ(alive.use_count(), 2) << "a move copies nothing";
            g = InlineFunction<int(int)>([](int x) { return -x; });
            EXPECT_EQ(alive.use_count(), 1) << "the replaced callable is gone";
            EXPECT_EQ(g(3), -3);
        }
        EXPECT_EQ(alive.use_count(), 1);
    }
}

TEST(InlineFunction, IsEmptyFromNothingOrAnEmptyFunction) {
    EXPECT_FALSE(InlineFunction<void()>());
    EXPECT_FALSE(InlineFunction<void()>(nullptr));
    EXPECT_FALSE(InlineFunction<void()>(std::function<void()>()));
    int calls = 0;
    InlineFunction<void()> f(std::function<void()>([&] { ++calls; }));
    ASSERT_TRUE(f);
    f();
    EXPECT_EQ(calls, 1);
}

} // namespace
