/*
 * Steps a scene frame by frame with a fixed time step, so that waits can be checked as exact frame
 * counts. StartRoutine runs a coroutine up to its first wait, and the frames run afterwards resume
 * it when that wait is over. Counters and frame stamps passed in by reference show when this
 * happened. Other tests end routines early, by stopping them or by deactivating or destroying
 * their owner.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
struct Host : Component {};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Time::SetFixedStep(true);
    }
    void TearDown() override { Time::Reset(); }
    // Must stay above host, whose initializer uses it: members are built in declaration order, and
    // before SetUp runs.
    Scene scene;
    Host& host = scene.CreateGameObject("host").AddComponent<Host>();
};

// Leaves two stamps if the wait ended and one if it is still pending, so a test checks the size
// before it takes the difference.
Routine Stamp(std::vector<std::int64_t>& frames, Routine (*wait)()) {
    frames.push_back(Time::FrameCount());
    co_await wait();
    frames.push_back(Time::FrameCount());
}

Routine WaitScaledHalf() { co_await WaitSeconds{0.5f}; }
Routine WaitUnscaledHalf() { co_await WaitUnscaledSeconds{0.5f}; }
Routine WaitRealHalf() { co_await WaitRealtime{0.5f}; }

Routine Counter(int& n) {
    for (;;) {
        ++n;
        co_await NextFrame{};
    }
}
} // namespace

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    int n = 0;
    auto h = host.StartRoutine(Counter(n));
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(host.IsRoutineRunning(h));
    scene.RunFrames(3);
    EXPECT_EQ(n, 4);
}

TEST_F(RoutineTest, TimedWaitsFollowTheirClocks) {
    struct Case {
        const char* Name;
        Routine (*Wait)();
        std::int64_t FramesAtScale1;   // 0.5 s of 1/60 frames
        bool FrozenByTimeScaleZero;
    };
    const Case cases[] = {
        {"scaled", WaitScaledHalf, 30, true},
        {"unscaled", WaitUnscaledHalf, 30, false},
        {"real", WaitRealHalf, 30, false},
    };
    for (const auto& c : cases) {
        for (float scale : {1.0f, 0.0f}) {
            Time::Reset();
            Time::SetTimeScale(scale);
            std::vector<std::int64_t> frames;
            host.StartRoutine(Stamp(frames, c.Wait));
            scene.RunFrames(120);
            // At scale 0 the scaled wait is still pending and holds a reference to frames, which
            // dies with this pass of the loop.
            host.StopAllRoutines();
            if (scale == 0.0f && c.FrozenByTimeScaleZero) {
                EXPECT_EQ(frames.size(), 1u) << c.Name;
                continue;
            }
            ASSERT_EQ(frames.size(), 2u) << c.Name << " scale " << scale;
            EXPECT_EQ(frames[1] - frames[0], c.FramesAtScale1) << c.Name << " scale " << scale;
        }
    }
}

TEST_F(RoutineTest, HalfTimeScaleDoublesAScaledWait) {
    Time::SetTimeScale(0.5f);
    std::vector<std::int64_t> frames;
    host.StartRoutine(Stamp(frames, WaitScaledHalf));
    scene.RunFrames(100);
    ASSERT_EQ(frames.size(), 2u);
    // At half scale a 1/60 s frame adds 1/120 s of scaled time, so 0.5 s takes 60 frames.
    EXPECT_EQ(frames[1] - frames[0], 60);
}

TEST_F(RoutineTest, StopsWhenOwnerIsDestroyedOrDeactivated) {
    int a = 0, b = 0;
    auto& other = scene.CreateGameObject("other").AddComponent<Host>();
    host.StartRoutine(Counter(a));
    other.StartRoutine(Counter(b));
    scene.RunFrames(2);
    host.GetGameObject().SetActive(false);
    scene.Destroy(other.GetGameObject());
    scene.RunFrames(5);
    // Both count 1 at the start and 2 more over two frames. Deactivation stops a at 3 at once,
    // while the deferred Destroy leaves b one more frame.
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4); // it still ran on the frame it was destroyed in
    host.GetGameObject().SetActive(true);
    scene.RunFrames(5);
    EXPECT_EQ(a, 3); // a stopped routine does not come back with the object
    EXPECT_EQ(scene.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopRoutineAndNestedRoutines) {
    std::vector<std::string> log;
    auto inner = [](std::vector<std::string>& l) -> Routine {
        l.push_back("inner start");
        co_await WaitSeconds{0.1f};
        l.push_back("inner end");
    };
    // The coroutine reads the captured inner through this lambda object, not from a copy of its
    // own, so outer must stay alive until the routine has made that call.
    auto outer = [inner](std::vector<std::string>& l) -> Routine {
        l.push_back("outer start");
        co_await inner(l);
        l.push_back("outer end");
    };
    host.StartRoutine(outer(log));
    scene.RunFrames(10);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));

    int n = 0;
    auto h = host.StartRoutine(Counter(n));
    scene.RunFrames(1);
    host.StopRoutine(h);
    EXPECT_FALSE(h.Valid());
    scene.RunFrames(3);
    EXPECT_EQ(n, 2);
}

TEST_F(RoutineTest, PredicatesAndEndOfFrame) {
    bool open = false;
    int resumed = 0;
    auto waiter = [](bool& flag, int& r) -> Routine {
        co_await WaitUntil{[&flag] { return flag; }};
        ++r;
        co_await EndOfFrame{};
        ++r;
    };
    host.StartRoutine(waiter(open, resumed));
    scene.RunFrames(3);
    EXPECT_EQ(resumed, 0);
    open = true;
    scene.RunFrames(1);
    EXPECT_EQ(resumed, 2); // the end of the same frame
}

TEST_F(RoutineTest, InvokeCallsOnceAfterTheDelay) {
    int calls = 0;
    host.Invoke(0.25f, [&] { ++calls; });
    // 0.25 s is 15 frames of 1/60 s: none of the first 14 may make the call, the next one must.
    scene.RunFrames(14);
    EXPECT_EQ(calls, 0);
    scene.RunFrames(1);
    EXPECT_EQ(calls, 1);
    scene.RunFrames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, RoutineMayStopItselfOrDestroyItsOwner) {
    RoutineHandle self;
    auto selfStopper = [](Host& h, RoutineHandle& me) -> Routine {
        // self is assigned only when StartRoutine returns, so the handle must not be read before
        // this first wait.
        co_await NextFrame{};
        h.StopRoutine(me);
        co_await NextFrame{};
        ADD_FAILURE() << "resumed after stopping itself";
    };
    self = host.StartRoutine(selfStopper(host, self));
    auto& victim = scene.CreateGameObject("v").AddComponent<Host>();
    auto destroyer = [](Host& h) -> Routine {
        co_await NextFrame{};
        // Removes the owner of the routine that is running. h refers to a destroyed component
        // afterwards and is not used again.
        h.GetScene().DestroyImmediate(h.GetGameObject());
    };
    victim.StartRoutine(destroyer(victim));
    scene.RunFrames(3);
    EXPECT_EQ(scene.Routines().Count(), 0u);
}
