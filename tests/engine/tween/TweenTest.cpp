/*
 * Runs single tweens through fixed 1/60 s frames and checks their timing, loops, clocks,
 * callbacks, handles and delayed calls. A test makes a tween, usually with a Linear ease so that
 * the value equals the share of time passed, advances the scene by a counted number of frames and
 * compares the value and callback counters. Setters and callbacks capture locals by reference, so
 * loops over cases let their tweens finish or kill them before the next round. Handles are often
 * declared before the tween is made, so that its own callbacks can reach them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
// The seconds by which one frame advances a tween at time scale 1.
constexpr float kFrame = Time::FixedDeltaTime;

// Makes one tween during its first Update.
struct Spawner : Component {
    // Runs once in the next Update and is then empty; an empty one is skipped.
    std::function<void()> Make;
    void Update() override {
        // The exchange empties Make before the call and keeps the old callable in a temporary
        // until the call returns, so it runs at most once even though Update comes every frame.
        if (Make) std::exchange(Make, nullptr)();
    }
};

// Writes the frame number in LateUpdate and logs the order of the frame's steps.
struct FrameProbe : Component {
    // Has to be set before the first frame, since both updates use it without a check.
    std::vector<std::string>* Events = nullptr;
    // -1 until the first LateUpdate, which lets a reader tell "not run yet" from a frame number.
    std::int64_t LateValue = -1;
    void Update() override { Events->push_back("Update"); }
    void LateUpdate() override {
        Events->push_back("LateUpdate");
        LateValue = Time::FrameCount();
    }
};
} // namespace

class TweenTiming : public TweenFixture {};

TEST_F(TweenTiming, OneSecondLinearTweenIsHalfwayAfter30FramesAndEndsAfter60) {
    float v = 0.0f;
    int completed = 0;
    TweenHandle h = TweenFloat(v, 1.0f, 1.0f).OnComplete([&] { ++completed; });
    scene.RunFrames(30);
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    EXPECT_TRUE(h.IsPlaying());
    // Frame 59 stands at 59/60, so one frame too early in completing would already fail here.
    scene.RunFrames(29);
    EXPECT_LT(v, 1.0f);
    EXPECT_EQ(completed, 0);
    scene.RunFrames(1);
    // Exact equality on purpose: the last step has to write the end value itself, not a sum of
    // rounded steps.
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(h.IsActive()) << "auto-killed once complete";
    scene.RunFrames(10);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
    float v = 0.0f;
    // Made without TweenFloat, which would set Linear. OutQuad at the half is 1 − 0.5² = 0.75.
    tweens.To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f);
    scene.RunFrames(30);
    EXPECT_NEAR(v, 0.75f, 1e-5f);
}

TEST_F(TweenTiming, FinishesExactlyOnTheEndValueWhateverTheEase) {
    for (Ease e : {Ease::OutBack, Ease::InOutExpo, Ease::OutSine, Ease::InOutCubic}) {
        float f = 0.1f;
        glm::vec3 s(0.3f, 0.7f, 1.1f);
        int i = 0;
        glm::vec2 anchored(0.0f, -1700.0f);
        tweens.To([&] { return anchored; }, [&](const glm::vec2& x) { anchored = x; }, glm::vec2(0.0f, 750.0f), 0.4f)
            .SetEase(e);
        // 0.37 s is 22.2 frames, so the last step goes past the end and the value has to be held
        // at it.
        tweens.To([&] { return f; }, [&](float x) { f = x; }, 0.7f, 0.37f).SetEase(e);
        tweens.To([&] { return s; }, [&](const glm::vec3& x) { s = x; }, glm::vec3(1.3f, -2.1f, 0.01f), 0.29f).SetEase(e);
        tweens.To([&] { return i; }, [&](int x) { i = x; }, 7, 0.2f).SetEase(e);
        // The longest tween takes 0.4 s, or 24 frames, so the four of them are done before their
        // locals leave scope.
        scene.RunFrames(40);
        EXPECT_EQ(f, 0.7f) << EaseName(e);
        EXPECT_EQ(s, glm::vec3(1.3f, -2.1f, 0.01f)) << EaseName(e);
        EXPECT_EQ(i, 7) << EaseName(e);
        EXPECT_EQ(anchored, glm::vec2(0.0f, 750.0f)) << EaseName(e);
    }
}

TEST_F(TweenTiming, NewTweenAdvancesInTheFrameItWasMadeInUnlessItsStageIsRunning) {
    // Made in Update: the Tweens stage of that same frame moves it by the whole delta.
    // Made in a tween callback (during the stage): it first moves in the next frame.
    float a = 0.0f, b = 0.0f, late = 0.0f;
    TweenHandle ha, hb, hLate;
    auto& spawner = scene.CreateGameObject("spawner").AddComponent<Spawner>();
    spawner.Make = [&] {
        // Its completion falls inside the Tweens stage, which is where b's tween is then made.
        ha = TweenFloat(a, 1.0f, 1.0f).OnComplete([&] { hb = TweenFloat(b, 1.0f, 1.0f); });
        hLate = TweenFloat(late, 1.0f, 1.0f).SetUpdate(UpdateType::Late);
    };
    scene.RunFrames(1);
    EXPECT_NEAR(ha.Elapsed(), kFrame, 1e-7f);
    // The late stage had not begun when Update made this tween, so it too gets the full first
    // frame.
    EXPECT_NEAR(hLate.Elapsed(), kFrame, 1e-7f);
    scene.RunFrames(59);
    EXPECT_EQ(a, 1.0f) << "60 frames from the frame it was made in";
    ASSERT_TRUE(hb.IsActive());
    // Made in frame 60 while the stage was running, so it exists but has not moved yet.
    EXPECT_EQ(hb.Elapsed(), 0.0f);
    EXPECT_EQ(b, 0.0f);
    scene.RunFrames(1);
    EXPECT_NEAR(hb.Elapsed(), kFrame, 1e-7f);
}

TEST_F(TweenTiming, ZeroDurationCompletesAtItsNextUpdateEvenWithTimeStopped) {
    for (float timeScale : {1.0f, 0.0f}) {
        // With scale 0 the frame's delta is zero, so completion cannot depend on time moving
        // forward. Zero duration also means progress cannot be had by dividing by the duration.
        Time::SetTimeScale(timeScale);
        float v = 0.0f;
        int completed = 0;
        TweenFloat(v, 5.0f, 0.0f).OnComplete([&] { ++completed; });
        EXPECT_EQ(v, 0.0f) << "nothing happens before the update";
        scene.RunFrames(1);
        EXPECT_EQ(v, 5.0f) << "time scale " << timeScale;
        EXPECT_EQ(completed, 1);
        scene.RunFrames(3);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTiming, DelayWaitsAndTheStartValueIsReadWhenTheDelayEnds) {
    float v = 0.0f;
    int started = 0;
    TweenHandle h = TweenFloat(v, 1.0f, 1.0f).SetDelay(0.5f).OnStart([&] { ++started; });
    // 29/60 s is just short of the 0.5 s delay; the next frame ends it and calls OnStart.
    scene.RunFrames(29);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(v, 0.0f);
    v = 0.5f; // someone else moves the value during the delay
    scene.RunFrames(1);
    EXPECT_EQ(started, 1);
    scene.RunFrames(30);
    // The start was read as 0.5 and the end stays 1, so halfway is 0.75; a start read at creation
    // would have given 0.5.
    EXPECT_NEAR(v, 0.75f, 1e-4f) << "halfway from 0.5, where it stood when the delay ended";
    EXPECT_NEAR(h.Elapsed(), 0.5f, 1e-4f) << "the delay is not part of the elapsed time";
    scene.RunFrames(30);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(started, 1);
}

TEST_F(TweenTiming, RelativeAndFromAroundTheCurrentValue) {
    float rel = 1.0f, from = 3.0f;
    // Relative makes the end 1 + 2 = 3, so the halfway value is 2.
    TweenFloat(rel, 2.0f, 0.5f).SetRelative();
    // From swaps the roles: the given 0 becomes the start and the current 3 the end.
    TweenHandle f = TweenFloat(from, 0.0f, 0.5f).From();
    EXPECT_EQ(from, 0.0f) << "From shows its start value at once";
    scene.RunFrames(15);
    EXPECT_NEAR(rel, 2.0f, 1e-5f);
    EXPECT_NEAR(from, 1.5f, 1e-5f);
    scene.RunFrames(15);
    EXPECT_EQ(rel, 3.0f);
    EXPECT_EQ(from, 3.0f);
}

class TweenLoops : public TweenFixture {};

TEST_F(TweenLoops, ValuesThroughTheLoops) {
    // A 0.5 s Linear tween from 0 to 1 (30 frames a loop), sampled at given frames.
    struct Case {
        const char* Name;
        LoopType Type;
        int Loops;
        // Must be in rising frame order, since the loop runs only the difference to the previous
        // sample.
        std::vector<std::pair<int, float>> Samples; // frame, value
        int CompleteFrame;                          // 0: never
    };
    const Case cases[] = {
        {"restart", LoopType::Restart, 2, {{15, 0.5f}, {29, 29 / 30.0f}, {45, 0.5f}, {60, 1.0f}}, 60},
        {"yoyo", LoopType::Yoyo, 2, {{15, 0.5f}, {30, 1.0f}, {45, 0.5f}, {59, 1 / 30.0f}, {60, 0.0f}}, 60},
        {"yoyo x3", LoopType::Yoyo, 3, {{45, 0.5f}, {75, 0.5f}, {90, 1.0f}}, 90},
        {"incremental", LoopType::Incremental, 3, {{15, 0.5f}, {45, 1.5f}, {75, 2.5f}, {90, 3.0f}}, 90},
        {"endless yoyo", LoopType::Yoyo, -1, {{15, 0.5f}, {45, 0.5f}, {600, 0.0f}, {615, 0.5f}}, 0},
        {"endless incremental", LoopType::Incremental, -1, {{300, 10.0f}, {315, 10.5f}}, 0},
    };
    for (const Case& c : cases) {
        float v = 0.0f;
        int completed = 0, steps = 0;
        TweenHandle h = TweenFloat(v, 1.0f, 0.5f)
                            .SetLoops(c.Loops, c.Type)
                            .OnComplete([&] { ++completed; })
                            .OnStepComplete([&] { ++steps; });
        int frame = 0;
        for (const auto& [at, expected] : c.Samples) {
            scene.RunFrames(at - frame);
            frame = at;
            EXPECT_NEAR(v, expected, 1e-4f) << c.Name << " at frame " << at;
            const bool shouldBeDone = c.CompleteFrame != 0 && at >= c.CompleteFrame;
            EXPECT_EQ(completed, shouldBeDone ? 1 : 0) << c.Name << " at frame " << at;
        }
        // Whole loops only: the endless yoyo stops at frame 615, and 615 / 30 gives 20 steps. The
        // last loop of a finite tween counts as well.
        EXPECT_EQ(steps, frame / 30) << c.Name << ": one step per loop finished";
        if (c.CompleteFrame == 0) {
            EXPECT_TRUE(h.IsPlaying()) << c.Name << " never completes";
            h.Complete();
            EXPECT_TRUE(h.IsActive()) << c.Name << ": Complete means nothing to endless loops";
            // This one would never end by itself, and the next case would let it write to a v that
            // is gone.
            h.Kill();
        } else {
            EXPECT_FALSE(h.IsActive()) << c.Name;
            // Worked out per type: an even yoyo ends at 0, an incremental one at its loop count,
            // and the others at 1.
            EXPECT_EQ(v, c.Type == LoopType::Yoyo && c.Loops % 2 == 0 ? 0.0f : static_cast<float>(c.Type == LoopType::Incremental ? c.Loops : 1))
                << c.Name << " ends exactly";
        }
    }
}

TEST_F(TweenLoops, YoyoComesBackAlongTheMirroredCurve) {
    float v = 0.0f;
    TweenFloat(v, 1.0f, 0.5f).SetEase(Ease::OutBack).SetLoops(2, LoopType::Yoyo);
    std::vector<float> values;
    for (int i = 0; i < 60; ++i) {
        scene.RunFrames(1);
        values.push_back(v);
    }
    // values[k] is frame k + 1; frame 30 is the turning point.
    for (int k = 1; k < 30; ++k) EXPECT_NEAR(values[29 + k], values[29 - k], 1e-4f) << k;
    EXPECT_GT(*std::max_element(values.begin(), values.end()), 1.05f) << "OutBack overshoots on both ways";
}

class TweenClocks : public TweenFixture {};

TEST_F(TweenClocks, UnscaledTweensIgnoreTheTimeScale) {
    Time::SetTimeScale(0.0f);
    float normal = 0.0f, unscaled = 0.0f, late = 0.0f, lateUnscaled = 0.0f;
    TweenFloat(normal, 1.0f, 1.0f);
    TweenFloat(unscaled, 1.0f, 1.0f).SetUpdate(UpdateType::Unscaled);
    TweenFloat(late, 1.0f, 1.0f).SetUpdate(UpdateType::Late);
    TweenFloat(lateUnscaled, 1.0f, 1.0f).SetUpdate(UpdateType::LateUnscaled);
    scene.RunFrames(30);
    EXPECT_EQ(normal, 0.0f);
    EXPECT_EQ(late, 0.0f);
    EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
    EXPECT_NEAR(lateUnscaled, 0.5f, 1e-5f);
    // 30 frames at half speed add 0.25 s to the normal clock, which had stood still until now,
    // while the unscaled tween gets its remaining 0.5 s.
    Time::SetTimeScale(0.5f);
    scene.RunFrames(30);
    EXPECT_NEAR(normal, 0.25f, 1e-5f);
    EXPECT_NEAR(unscaled, 1.0f, 1e-5f);
}

TEST_F(TweenClocks, NormalTweensRunBeforeLateUpdateAndLateTweensAfterIt) {
    std::vector<std::string> events;
    auto& probe = scene.CreateGameObject("probe").AddComponent<FrameProbe>();
    probe.Events = &events;
    float a = 0.0f, b = 0.0f;
    std::vector<std::int64_t> seenByNormal, seenByLate;
    TweenFloat(a, 1.0f, 1.0f).OnUpdate([&] {
        events.push_back("Tween");
        seenByNormal.push_back(probe.LateValue);
    });
    TweenFloat(b, 1.0f, 1.0f).SetUpdate(UpdateType::Late).OnUpdate([&] {
        events.push_back("LateTween");
        seenByLate.push_back(probe.LateValue);
    });
    scene.RunFrames(3);
    const std::vector<std::string> frame = {"Update", "Tween", "LateUpdate", "LateTween"};
    // Three frames of four steps each. This is asserted first, since the loop below maps entry i
    // to step i % 4.
    ASSERT_EQ(events.size(), 12u);
    for (std::size_t i = 0; i < events.size(); ++i) EXPECT_EQ(events[i], frame[i % 4]) << i;
    // Late tweens see 1, 2, 3 because LateUpdate has already written the number of the same frame.
    EXPECT_EQ(seenByLate, (std::vector<std::int64_t>{1, 2, 3})) << "late tweens see this frame's LateUpdate";
    // Normal tweens find what the frame before left behind, and −1 in the first frame.
    EXPECT_EQ(seenByNormal, (std::vector<std::int64_t>{-1, 1, 2})) << "normal tweens run before it";
}

TEST_F(TweenClocks, PerTweenTimeScaleAndTweeningIt) {
    float v = 0.0f;
    TweenHandle slow = TweenFloat(v, 1.0f, 1.0f).SetTimeScale(0.5f);
    scene.RunFrames(60);
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    EXPECT_TRUE(slow.IsPlaying());

    // Ramp the time scale from 0.5 to 0 over 0.5 s: the tween slows down and stops.
    TweenFloat(v, 0.0f, 0.0f).Kill(); // a killed helper must not disturb anything
    // The handle is captured by value, so both lambdas keep their own copy; mutable is needed
    // because SetTimeScale is called on that copy.
    tweens.To([slow] { return slow.TimeScale(); }, [slow](float s) mutable { slow.SetTimeScale(s); }, 0.0f, 0.5f)
        .SetEase(Ease::Linear);
    scene.RunFrames(30);
    const float stoppedAt = v;
    EXPECT_NEAR(slow.TimeScale(), 0.0f, 1e-6f);
    // The tolerance is wide because the scale changes in steps, once a frame, and the sum only
    // comes near the ideal 0.125.
    EXPECT_NEAR(stoppedAt, 0.5f + 0.125f, 0.01f) << "half of 0.5 s at an average scale of 0.25";
    scene.RunFrames(30);
    EXPECT_EQ(v, stoppedAt);
    // A scale of 0 holds the tween still without ending it.
    EXPECT_TRUE(slow.IsActive());
}

class TweenCallbacks : public TweenFixture {};

TEST_F(TweenCallbacks, KillInsideItsOwnUpdateStopsItAtOnce) {
    float v = 0.0f;
    int updates = 0, completed = 0, killed = 0;
    TweenHandle h;
    h = TweenFloat(v, 1.0f, 1.0f)
            .OnUpdate([&] {
                // Declared before the assignment, h can be captured by reference here and holds
                // the tween by the time the first update runs.
                if (++updates == 10) h.Kill();
            })
            .OnComplete([&] { ++completed; })
            .OnKill([&] { ++killed; });
    scene.RunFrames(60);
    EXPECT_EQ(updates, 10);
    // The value of the tenth update is already written when OnUpdate runs, so the kill leaves v at
    // 10/60.
    EXPECT_NEAR(v, 10 * kFrame, 1e-5f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(killed, 1);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenCallbacks, CallbacksMayKillOthersAndMakeManyNewTweens) {
    float first = 0.0f, second = 0.0f;
    // Sized once up front: the new tweens keep references to these elements, and a growing vector
    // would move them.
    std::vector<float> made(200, 0.0f);
    std::vector<TweenHandle> madeHandles;
    TweenHandle victim;
    TweenFloat(first, 1.0f, 1.0f).OnUpdate([&] {
        // Makes the body run in the first update only.
        if (madeHandles.empty()) {
            victim.Kill(); // a tween later in the list, killed before its turn
            for (float& m : made) madeHandles.push_back(TweenFloat(m, 1.0f, 0.1f)); // the list grows while it runs
        }
    });
    victim = TweenFloat(second, 1.0f, 1.0f);
    scene.RunFrames(1);
    EXPECT_EQ(second, 0.0f) << "killed before its update";
    EXPECT_EQ(made.front(), 0.0f) << "made during the stage: first moves next frame";
    // 0.1 s takes 6 frames, counted from the frame after they were made. Only the first tween is
    // then left running.
    scene.RunFrames(6);
    for (float m : made) EXPECT_EQ(m, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 1);
}

TEST_F(TweenCallbacks, CompletionRunsOnceAndCallbacksMayReplaceThemselves) {
    float v = 0.0f;
    int completed = 0, replaced = 0;
    TweenHandle h;
    h = TweenFloat(v, 1.0f, 0.1f).SetAutoKill(false).OnComplete([&] {
        h.OnComplete([&] { ++replaced; }); // lets go of the callback that is running...
        ++completed;                       // ...which must still be there to finish
    });
    scene.RunFrames(10);
    // The tween completed at frame 6, so neither of these calls may complete it again; otherwise
    // the replacement callback would fire and replaced would not be 0.
    h.Complete();
    h.Complete(true);
    scene.RunFrames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(replaced, 0);
    EXPECT_TRUE(h.IsComplete());
    EXPECT_FALSE(h.IsPlaying());
    h.Restart();
    EXPECT_EQ(v, 0.0f) << "Restart shows the start value at once";
    // A full new run of 6 frames, whose completion goes to the replacement callback.
    scene.RunFrames(6);
    EXPECT_EQ(replaced, 1);
}

TEST_F(TweenCallbacks, RestartingFromOnCompleteKeepsItAlive) {
    float v = 0.0f;
    int completed = 0;
    TweenHandle h;
    h = TweenFloat(v, 1.0f, 0.1f).OnComplete([&] {
        // Auto-kill has to look at the tween's state after the callback, or the restart would be
        // lost.
        if (++completed < 3) h.Restart();
    });
    // Three runs of 6 frames fit well within 30.
    scene.RunFrames(30);
    EXPECT_EQ(completed, 3);
    EXPECT_FALSE(h.IsActive()) << "the third completion lets auto-kill act";
}

class TweenHandles : public TweenFixture {};

TEST_F(TweenHandles, HandleOfAKilledTweenIsHarmless) {
    float v = 0.0f;
    int calls = 0;
    TweenHandle h = TweenFloat(v, 1.0f, 1.0f);
    scene.RunFrames(6);
    h.Kill();
    const float at = v;
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_EQ(h.Elapsed(), 0.0f);
    // Setters and controls on a dead handle must still return something that can be chained, while
    // changing nothing.
    h.SetEase(Ease::OutBack).SetLoops(3).SetDelay(1.0f).OnComplete([&] { ++calls; }).Restart().PlayBackwards().Goto(0.5f);
    h.Complete();
    h.Kill(true);
    scene.RunFrames(80);
    EXPECT_EQ(v, at);
    EXPECT_EQ(calls, 0);

    // A handle that never had a tween has to behave like a dead one.
    TweenHandle empty;
    EXPECT_FALSE(empty.IsActive());
    empty.Play().Complete();
}

TEST_F(TweenHandles, OldHandlesStayDeadWhenNewTweensTakeTheirMemory) {
    // Tweens live in reused blocks: the handles of dropped ones must not reach the new
    // tweens that may now stand where they stood.
    std::vector<float> oldValues(16, 0.0f), newValues(16, 0.0f);
    std::vector<TweenHandle> oldHandles;
    for (float& v : oldValues) oldHandles.push_back(TweenFloat(v, 1.0f, 1.0f).OnComplete([] {}));
    scene.RunFrames(3);
    for (TweenHandle& h : oldHandles) h.Kill();
    scene.RunFrames(1); // the manager lets the killed ones go
    std::vector<TweenHandle> newHandles;
    for (float& v : newValues) newHandles.push_back(TweenFloat(v, 1.0f, 1.0f).OnComplete([] {}));
    for (TweenHandle& h : oldHandles) {
        EXPECT_FALSE(h.IsActive());
        h.Complete(); // harmless, touches nothing
        h.Kill();
    }
    // Halfway through their 1 s: had an old handle reached a new tween, that tween would be
    // inactive or already at 1.
    scene.RunFrames(30);
    for (std::size_t i = 0; i < newHandles.size(); ++i) {
        EXPECT_TRUE(newHandles[i].IsActive()) << i;
        EXPECT_NEAR(newValues[i], 0.5f, 1e-4f) << i;
    }
    EXPECT_EQ(tweens.ActiveCount(), 16);
}

TEST_F(TweenHandles, TweensMadeWhileKillingATargetAreLeftAlone) {
    Transform& t = MakeTransform();
    TweenHandle replacement;
    int completed = 0;
    Tweens::Scale(t, 2.0f, 1.0f).OnComplete([&] {
        ++completed;
        replacement = Tweens::Scale(t, 3.0f, 1.0f); // same target, made during the kill
    });
    Tweens::MoveX(t, 5.0f, 1.0f);
    // The count covers the two tweens that existed when the kill began, not the one made by the
    // completion callback.
    EXPECT_EQ(tweens.Kill(t, true), 2);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(replacement.IsActive());
    // Enough for the replacement to finish and be auto-killed, which leaves nothing for KillAll to
    // count.
    scene.RunFrames(60);
    EXPECT_FLOAT_EQ(t.LocalScale().x, 3.0f);
    EXPECT_EQ(tweens.KillAll(), 0);
}

TEST_F(TweenHandles, HandlesOutliveTheirScene) {
    TweenHandle h;
    // Declared outside the inner block, so the setter's reference stays valid while the scene is
    // torn down and afterwards.
    float v = 0.0f;
    int killed = 0;
    {
        Scene other("other");
        h = other.GetSystem<TweenManager>()
                .To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f)
                .OnKill([&] { ++killed; });
        other.RunFrames(3);
        EXPECT_TRUE(h.IsActive());
    }
    const float at = v;
    EXPECT_GT(at, 0.0f);
    // The manager went with its scene, so the handle has to find this out without touching the
    // manager's memory.
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(killed, 0) << "the scene going kills silently";
    h.Complete();
    // A restart that got through would set v back to its start value 0.
    h.Restart();
    EXPECT_EQ(v, at);
}

TEST_F(TweenHandles, PauseResumeGotoAndBackwards) {
    float v = 0.0f;
    int rewound = 0;
    TweenHandle h = TweenFloat(v, 1.0f, 1.0f).SetAutoKill(false).OnRewind([&] { ++rewound; });
    scene.RunFrames(30);
    h.Pause();
    scene.RunFrames(30);
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    EXPECT_FALSE(h.IsPlaying());
    // The argument is a time in seconds, which equals the value here because the tween is Linear
    // from 0 to 1 over 1 s.
    h.Goto(0.25f);
    EXPECT_NEAR(v, 0.25f, 1e-6f) << "Goto shows the value at once";
    EXPECT_FALSE(h.IsPlaying());
    h.Play();
    // The remaining 0.75 s from the place Goto left it, not from where it was paused.
    scene.RunFrames(45);
    EXPECT_EQ(v, 1.0f);
    EXPECT_TRUE(h.IsComplete());
    h.PlayBackwards();
    EXPECT_TRUE(h.IsPlaying());
    scene.RunFrames(30);
    EXPECT_NEAR(v, 0.5f, 1e-5f);
    // One frame more than the 30 that are left, to show that it stops on the start value and
    // rewinds once.
    scene.RunFrames(31);
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(rewound, 1);
    EXPECT_FALSE(h.IsPlaying());
    EXPECT_TRUE(h.IsActive()) << "rewinding never kills";
}

class DelayedCalls : public TweenFixture {};

TEST_F(DelayedCalls, FireOnceOnTheirClock) {
    struct Case {
        bool Unscaled;
        float TimeScale;
        int Frame; // 0: never within 120 frames
    };
    // The 0.5 s delay takes 30 frames at full speed, 60 at half speed and forever at scale 0,
    // unless the call runs on the unscaled clock.
    const Case cases[] = {{false, 1.0f, 30}, {false, 0.5f, 60}, {false, 0.0f, 0}, {true, 0.0f, 30}};
    for (const Case& c : cases) {
        // The expected frame is absolute, so the count starts anew for each case. The reset comes
        // before the scale is set so that it cannot undo it.
        Time::Reset();
        Time::SetTimeScale(c.TimeScale);
        std::vector<std::int64_t> fired;
        Tweens::DelayedCall(0.5f, [&] { fired.push_back(Time::FrameCount()); }, c.Unscaled);
        scene.RunFrames(120);
        if (c.Frame == 0) {
            EXPECT_TRUE(fired.empty()) << "scale " << c.TimeScale;
        } else {
            EXPECT_EQ(fired, (std::vector<std::int64_t>{c.Frame})) << "unscaled " << c.Unscaled << " scale " << c.TimeScale;
        }
        // The scale 0 case leaves its call waiting; in the next round it would run and push into a
        // vector that no longer exists.
        tweens.KillAll();
    }
}

TEST_F(DelayedCalls, KilledBeforeItsTimeNeverFires) {
    int fired = 0;
    TweenHandle h = Tweens::DelayedCall(0.5f, [&] { ++fired; });
    // Ten frames before it is due; the 60 frames after the kill go well past that moment.
    scene.RunFrames(20);
    h.Kill();
    scene.RunFrames(60);
    EXPECT_EQ(fired, 0);
}
