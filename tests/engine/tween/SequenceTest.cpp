/*
 * Builds timelines out of tweens, gaps and callbacks, advances them in fixed 1/60 s frames, and
 * compares the values and callback frames with hand-worked ones. The tests take a sequence from
 * the fixture's manager, move time with scene.RunFrames and then read the floats that the tweens
 * write. Those floats are reached by reference, so a sequence must have ended or been killed
 * before its locals leave scope, unless no more frames run. Seconds turn into frames by
 * multiplying by 60, and exact equality is asked where a tween rests on an end value, a tolerance
 * where it is on its way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {
// One timeline used by several tests (times in seconds; 60 frames a second):
//   A: 0 → 1 over [0, 0.5]        (Append)
//   B: 0 → 1 over [0, 0.25]       (Join: same start as A)
//   interval [0.5, 0.75]          (AppendInterval)
//   "end-of-gap" callback at 0.75 (AppendCallback)
//   C: 0 → 1 over [1.0, 1.5]      (Insert at 1.0)
//   "early" callback at 0.1       (InsertCallback)
struct Timeline {
    // The tweens made in Build hold references to these floats, so a Timeline must not be moved or
    // copied away while its sequence can still run.
    float A = 0.0f, B = 0.0f, C = 0.0f;
    std::vector<std::string> Calls;
    // Filled together with Calls: index i in both describes the same call, as long as they are
    // also cleared together.
    std::vector<std::int64_t> CallFrames;
};
} // namespace

class Sequences : public TweenFixture {
protected:
    // Append and AppendInterval put their entry at the current end, which gives 0.5 + 0.25 = 0.75
    // for the gap callback. Insert takes an absolute time instead, so C ends at 1.0 + 0.5 = 1.5
    // and stretches the length to that, with nothing running between 0.75 and 1.0. The inserted
    // "early" callback lies inside the timeline and adds no length.
    SequenceHandle Build(Timeline& tl) {
        // Makes a callback that copies only the name pointer, which is fine for string literals,
        // and reaches the Timeline by reference.
        auto note = [&tl](const char* name) {
            return [&tl, name] {
                tl.Calls.push_back(name);
                tl.CallFrames.push_back(Time::FrameCount());
            };
        };
        SequenceHandle s = tweens.Sequence();
        s.Append(TweenFloat(tl.A, 1.0f, 0.5f))
            .Join(TweenFloat(tl.B, 1.0f, 0.25f))
            .AppendInterval(0.25f)
            .AppendCallback(note("end-of-gap"))
            .Insert(1.0f, TweenFloat(tl.C, 1.0f, 0.5f))
            .InsertCallback(0.1f, note("early"));
        return s;
    }
};

TEST_F(Sequences, EntriesRunAtTheirTimes) {
    Timeline tl;
    int completed = 0;
    SequenceHandle s = Build(tl).OnComplete([&] { ++completed; });
    EXPECT_FLOAT_EQ(s.Length(), 1.5f);
    scene.RunFrames(15); // 0.25 s
    EXPECT_NEAR(tl.A, 0.5f, 1e-5f);
    EXPECT_EQ(tl.B, 1.0f) << "the joined tween ran alongside and ended on its value";
    EXPECT_EQ(tl.C, 0.0f);
    EXPECT_EQ(tl.Calls, (std::vector<std::string>{"early"}));
    scene.RunFrames(60); // 1.25 s
    EXPECT_EQ(tl.A, 1.0f);
    // C has run from 1.0 to 1.25 s, half of its 0.5 s.
    EXPECT_NEAR(tl.C, 0.5f, 1e-4f);
    EXPECT_EQ(tl.Calls, (std::vector<std::string>{"early", "end-of-gap"}));
    // Callbacks fire in the frame that reaches their time: 0.1 × 60 = 6 and 0.75 × 60 = 45.
    EXPECT_EQ(tl.CallFrames, (std::vector<std::int64_t>{6, 45}));
    EXPECT_EQ(completed, 0);
    scene.RunFrames(15); // 1.5 s
    EXPECT_EQ(tl.C, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0) << "the tweens inside went with it";
}

TEST_F(Sequences, FinishedEntriesLeaveTheirValuesAlone) {
    // Once a tween of the sequence has ended, the sequence stops writing its value, so
    // others may change it while the sequence goes on.
    float v = 0.0f, w = 0.0f;
    int updates = 0, completes = 0;
    SequenceHandle s = tweens.Sequence();
    s.Append(TweenFloat(v, 1.0f, 0.25f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; }))
        .AppendInterval(0.25f)
        .Append(TweenFloat(w, 1.0f, 0.25f));
    // Frame 20 is five frames into the gap. The first tween ended at frame 15, so its update count
    // has to stand at 15.
    scene.RunFrames(20);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(updates, 15);
    EXPECT_EQ(completes, 1);
    // A value outside the tween's range of 0 to 1, so that a single stray write by the sequence
    // would show.
    v = 5.0f;
    // 20 + 25 = 45 frames, or 0.75 s, which is the end of w's tween and of the sequence.
    scene.RunFrames(25);
    EXPECT_EQ(v, 5.0f);
    EXPECT_EQ(w, 1.0f);
    EXPECT_EQ(updates, 15);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(Sequences, PlayedBackwardsEverythingReturnsAndCallbacksFireInReverse) {
    Timeline tl;
    int rewound = 0;
    // Without SetAutoKill(false) the sequence would be gone at its end, with nothing left to play
    // backwards.
    SequenceHandle s = Build(tl).SetAutoKill(false).OnRewind([&] { ++rewound; });
    scene.RunFrames(90);
    ASSERT_TRUE(s.IsComplete());
    tl.Calls.clear();
    tl.CallFrames.clear();
    // Frame numbers keep counting up while the timeline runs down, so the callback frames are
    // measured from here.
    const std::int64_t back = Time::FrameCount();
    s.PlayBackwards();
    scene.RunFrames(45); // at 0.75 s
    // At 0.75 s the playhead is before C's start at 1.0, so C is back on its start value, but
    // still after A's end at 0.5.
    EXPECT_EQ(tl.C, 0.0f);
    EXPECT_EQ(tl.A, 1.0f);
    scene.RunFrames(15); // at 0.5 s
    EXPECT_NEAR(tl.A, 1.0f, 1e-5f);
    scene.RunFrames(15); // at 0.25 s
    EXPECT_NEAR(tl.A, 0.5f, 1e-4f);
    EXPECT_NEAR(tl.B, 1.0f, 1e-5f);
    // This makes 95 frames for a timeline of 90. The five extra ones show that it stops at the
    // start and reports the rewind once.
    scene.RunFrames(20);
    EXPECT_EQ(tl.A, 0.0f);
    EXPECT_EQ(tl.B, 0.0f);
    EXPECT_EQ(tl.C, 0.0f);
    EXPECT_EQ(tl.Calls, (std::vector<std::string>{"end-of-gap", "early"}));
    ASSERT_EQ(tl.CallFrames.size(), 2u);
    EXPECT_EQ(tl.CallFrames[0] - back, 45) << "1.5 − 0.75 s";
    EXPECT_EQ(tl.CallFrames[1] - back, 84) << "1.5 − 0.1 s";
    EXPECT_EQ(rewound, 1);
    EXPECT_FALSE(s.IsPlaying());
    // And forward again, from the start.
    s.PlayForward();
    scene.RunFrames(90);
    EXPECT_EQ(tl.C, 1.0f);
    // Two calls from the way back plus two from this forward pass; the full replay after Restart
    // brings the count to 6.
    EXPECT_EQ(tl.Calls.size(), 4u);
    // Restart: back to the start values at once, then the whole timeline again.
    s.Restart();
    EXPECT_EQ(tl.A, 0.0f);
    EXPECT_EQ(tl.B, 0.0f);
    EXPECT_EQ(tl.C, 0.0f);
    EXPECT_EQ(tl.Calls.size(), 4u) << "jumping back fires nothing";
    EXPECT_TRUE(s.IsPlaying());
    scene.RunFrames(90);
    EXPECT_EQ(tl.C, 1.0f);
    EXPECT_EQ(tl.Calls.size(), 6u);
}

TEST_F(Sequences, ATweenAppendedOnTheSamePropertyStartsWhereThePreviousEnded) {
    Transform& t = MakeTransform();
    SequenceHandle s = tweens.Sequence().SetAutoKill(false);
    s.Append(Tweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear))
        .Append(Tweens::Scale(t, 0.5f, 0.5f).SetEase(Ease::Linear));
    scene.RunFrames(45);
    // The second tween has to take its start from the first one's end value 2. Had it read the
    // scale 1 from when the sequence was built, frame 45 would show 0.75 instead of 1.25.
    EXPECT_NEAR(t.LocalScale().x, 1.25f, 1e-4f) << "halfway from 2 to 0.5";
    scene.RunFrames(15);
    EXPECT_EQ(t.LocalScale(), glm::vec3(0.5f));
    s.PlayBackwards();
    scene.RunFrames(45);
    EXPECT_NEAR(t.LocalScale().x, 1.5f, 1e-4f) << "halfway back from 2 to 1";
    scene.RunFrames(15);
    EXPECT_EQ(t.LocalScale(), glm::vec3(1.0f));
}

TEST_F(Sequences, LoopsReplayOrBounceTheTimeline) {
    // A 0.5 s timeline with callbacks at 0.1 s and 0.4 s, looped.
    struct Case {
        LoopType Type;
        int Loops;
        std::vector<std::pair<std::string, std::int64_t>> Calls; // name, frame
        float EndValue;
    };
    const Case cases[] = {
        {LoopType::Restart, 3, {{"early", 6}, {"late", 24}, {"early", 36}, {"late", 54}, {"early", 66}, {"late", 84}}, 1.0f},
        // Yoyo: forward, then the same timeline backwards (callbacks in reverse order).
        {LoopType::Yoyo, 2, {{"early", 6}, {"late", 24}, {"late", 36}, {"early", 54}}, 0.0f},
    };
    for (const Case& c : cases) {
        // The expected callback frames are absolute, so the frame count has to start from zero for
        // each case.
        Time::Reset();
        float v = 0.0f;
        std::vector<std::pair<std::string, std::int64_t>> calls;
        SequenceHandle s = tweens.Sequence();
        s.Append(TweenFloat(v, 1.0f, 0.5f))
            .InsertCallback(0.1f, [&] { calls.emplace_back("early", Time::FrameCount()); })
            .InsertCallback(0.4f, [&] { calls.emplace_back("late", Time::FrameCount()); })
            .SetLoops(c.Loops, c.Type);
        scene.RunFrames(15);
        EXPECT_NEAR(v, 0.5f, 1e-4f);
        scene.RunFrames(30);
        EXPECT_NEAR(v, 0.5f, 1e-4f) << "mid-way through the second pass";
        // What remains after the 45 frames already run: 45 for three loops, 15 for two.
        scene.RunFrames(30 * c.Loops - 45);
        EXPECT_EQ(v, c.EndValue);
        EXPECT_EQ(calls, c.Calls);
        EXPECT_FALSE(s.IsActive());
    }
}

TEST_F(Sequences, GotoAndCompleteJumpWithoutInnerCallbacksUnlessAsked) {
    for (bool withCallbacks : {false, true}) {
        Timeline tl;
        int completed = 0;
        SequenceHandle s = Build(tl).SetAutoKill(false).OnComplete([&] { ++completed; });
        s.Complete(withCallbacks);
        EXPECT_EQ(tl.A, 1.0f);
        EXPECT_EQ(tl.B, 1.0f);
        EXPECT_EQ(tl.C, 1.0f);
        EXPECT_EQ(completed, 1);
        EXPECT_EQ(tl.Calls.size(), withCallbacks ? 2u : 0u);
        tl.Calls.clear();
        s.Goto(1.25f);
        EXPECT_EQ(tl.A, 1.0f);
        EXPECT_NEAR(tl.C, 0.5f, 1e-5f);
        EXPECT_FALSE(s.IsPlaying());
        s.Goto(0.2f);
        // At 0.2 s, A is at 0.2 / 0.5 = 0.4 and B at 0.2 / 0.25 = 0.8.
        EXPECT_NEAR(tl.A, 0.4f, 1e-5f);
        EXPECT_NEAR(tl.B, 0.8f, 1e-5f);
        EXPECT_EQ(tl.C, 0.0f);
        EXPECT_TRUE(tl.Calls.empty()) << "Goto fires no callbacks inside";
        s.Play();
        // Only 78 frames are left from 0.2 s to 1.5 s. "early" at 0.1 s is already behind the
        // playhead and does not fire.
        scene.RunFrames(90);
        EXPECT_EQ(tl.Calls, (std::vector<std::string>{"end-of-gap"})) << "played on from 0.2 s";
        EXPECT_EQ(completed, 2);
        // Auto-kill is off, so the sequence is ended by hand before the Timeline it writes to
        // leaves scope.
        s.Kill();
    }
}

TEST_F(Sequences, KillWithOrWithoutCompleting) {
    for (bool complete : {false, true}) {
        Timeline tl;
        SequenceHandle s = Build(tl);
        scene.RunFrames(10);
        s.Kill(complete);
        EXPECT_FALSE(s.IsActive());
        scene.RunFrames(90);
        EXPECT_EQ(tl.C, complete ? 1.0f : 0.0f);
        // Ten frames are a third of A's 30. The 90 frames run after the kill would have finished
        // the timeline had it still been alive.
        EXPECT_NEAR(tl.A, complete ? 1.0f : 10.0f / 30.0f, 1e-4f);
    }
}

TEST_F(Sequences, BuiltPausedPlayedForwardToShowAndBackwardsToHide) {
    // A panel animation kept for reuse: shown by playing forward, hidden by playing back.
    float card = -1700.0f, button = -3500.0f, alpha = 0.0f;
    SequenceHandle s = tweens.Sequence().SetAutoKill(false).Pause();
    s.Insert(0.0f, TweenFloat(card, 750.0f, 0.4f).SetEase(Ease::OutExpo))
        .Insert(0.1f, TweenFloat(alpha, 0.6f, 0.3f))
        .Insert(0.45f, TweenFloat(button, -1040.0f, 0.4f).SetEase(Ease::OutExpo));
    // The length is the latest end of any entry, here the button's 0.45 + 0.4, which takes 51
    // frames.
    EXPECT_FLOAT_EQ(s.Length(), 0.85f);
    scene.RunFrames(30);
    EXPECT_EQ(card, -1700.0f) << "paused: nothing moves";
    s.PlayForward();
    scene.RunFrames(60);
    EXPECT_EQ(card, 750.0f);
    EXPECT_EQ(button, -1040.0f);
    EXPECT_EQ(alpha, 0.6f);
    EXPECT_TRUE(s.IsComplete());
    s.PlayForward(); // showing again does not restart it
    scene.RunFrames(1);
    EXPECT_EQ(card, 750.0f);
    EXPECT_EQ(button, -1040.0f);
    s.PlayBackwards();
    scene.RunFrames(30);
    // 30 frames back from 0.85 s is 0.35 s, before the button's start at 0.45, while the other two
    // still have 21 frames to go.
    EXPECT_LT(button, -1040.0f);
    scene.RunFrames(30);
    EXPECT_EQ(card, -1700.0f);
    EXPECT_EQ(button, -3500.0f);
    EXPECT_EQ(alpha, 0.0f);
    EXPECT_TRUE(s.IsActive());
}

TEST_F(Sequences, SequencesNestAndEaseTheirTimeline) {
    float a = 0.0f, b = 0.0f;
    SequenceHandle inner = tweens.Sequence();
    inner.Append(TweenFloat(b, 1.0f, 0.5f));
    SequenceHandle outer = tweens.Sequence();
    outer.Append(TweenFloat(a, 1.0f, 0.5f)).Append(inner).SetEase(Ease::InQuad);
    EXPECT_FLOAT_EQ(outer.Length(), 1.0f);
    scene.RunFrames(30); // InQuad(0.5) = 0.25 of the timeline
    // The outer ease bends the sequence's time, not the values: 0.5 s becomes 0.25 s on the
    // timeline, half of a's own Linear tween, and the inner sequence at 0.5 s has not begun.
    EXPECT_NEAR(a, 0.5f, 1e-4f);
    EXPECT_EQ(b, 0.0f);
    scene.RunFrames(30);
    EXPECT_EQ(a, 1.0f);
    EXPECT_EQ(b, 1.0f);
    EXPECT_FALSE(inner.IsActive());
}

TEST_F(Sequences, BuildingMistakesAreRefusedWithAnError) {
    LogCapture log;
    float v = 0.0f, w = 0.0f;
    TweenHandle shared = TweenFloat(v, 1.0f, 0.5f);
    SequenceHandle first = tweens.Sequence().Append(shared);
    SequenceHandle second = tweens.Sequence().Append(shared); // already in the first
    // A refused call leaves the length as it was; the same holds below for the self-append and for
    // the interval added after the start.
    EXPECT_FLOAT_EQ(second.Length(), 0.0f);
    first.Append(first); // into itself
    EXPECT_FLOAT_EQ(first.Length(), 0.5f);
    TweenHandle endless = TweenFloat(w, 1.0f, 0.25f).SetLoops(-1, LoopType::Yoyo);
    first.Append(endless); // plays one loop inside
    // 0.5 + 0.25: the endless tween counts with the length of a single loop, and that forward loop
    // leaves w on 1.
    EXPECT_FLOAT_EQ(first.Length(), 0.75f);
    scene.RunFrames(1);
    first.AppendInterval(1.0f); // after it started
    EXPECT_FLOAT_EQ(first.Length(), 0.75f);
    shared.Pause(); // inside a sequence: the sequence decides
    scene.RunFrames(50);
    // Reaching the end value shows that pausing the inner tween did not hold it back.
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(w, 1.0f);
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_FALSE(log.Warnings().empty());
}
