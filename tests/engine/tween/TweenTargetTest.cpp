/*
 * Ties tweens to the component they write to and checks what happens when that target is killed by
 * request or destroyed. Tweens made with a target can be found and stopped through it, also inside
 * a sequence, while tweens without one or with another target run on. Destroying the target ends
 * its tweens without further callbacks, and a sequence holding them carries on with the rest.
 * References to a destroyed component must not be read again, so tests copy what they need first.
 */
#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "engine/core/Component.h"

using namespace engine;

namespace {
// Stands in for anything a tween writes to: a light, a label, a material.
struct Gauge : Component {
    float Value = 0.0f;
    // Counts setter calls, so that a write shows even if it leaves the value unchanged.
    int Writes = 0;
};

// Passing g as the first argument is what makes it the tween's target and lets the tween end with
// it.
TweenHandle TweenGauge(Gauge& g, float end, float duration) {
    // The setter touches the component through a plain pointer on purpose: a tween that
    // ran after its target died would write into freed memory (and trip the sanitizer).
    Gauge* raw = &g;
    return Tweens::To(
        g, [raw] { return raw->Value; },
        [raw](float v) {
            raw->Value = v;
            ++raw->Writes;
        },
        end, duration)
        .SetEase(Ease::Linear);
}
} // namespace

class TweenTargets : public TweenFixture {};

TEST_F(TweenTargets, KillByTargetStopsOnlyThatTargetsTweens) {
    Transform& a = MakeTransform("a");
    Transform& b = MakeTransform("b");
    int completedA = 0, killedA = 0;
    Tweens::Scale(a, 2.0f, 1.0f).OnComplete([&] { ++completedA; }).OnKill([&] { ++killedA; });
    Tweens::MoveX(a, 5.0f, 1.0f);
    Tweens::MoveY(b, 3.0f, 1.0f);
    float free = 0.0f;
    // Has no target, so killing by target must pass it over.
    TweenFloat(free, 1.0f, 1.0f);
    scene.RunFrames(30);
    EXPECT_TRUE(Tweens::IsTweening(a));
    const glm::vec3 scaleA = a.LocalScale();
    const glm::vec3 posA = a.Position();
    // Both tweens on a are counted, but killedA below is only 1, because only the Scale tween was
    // given callbacks.
    EXPECT_EQ(Tweens::Kill(a), 2);
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_EQ(killedA, 1);
    EXPECT_EQ(completedA, 0);
    scene.RunFrames(30);
    EXPECT_EQ(a.LocalScale(), scaleA) << "killed without completing: it stays where it was";
    EXPECT_EQ(a.Position(), posA);
    EXPECT_EQ(b.Position().y, 3.0f);
    EXPECT_EQ(free, 1.0f);
}

TEST_F(TweenTargets, KillByTargetWithCompleteJumpsToTheEnd) {
    Transform& a = MakeTransform();
    int completed = 0;
    Tweens::Scale(a, glm::vec3(1.2f, 1.2f, 1.2f), 0.15f)
        .SetEase(Ease::InOutCubic)
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete([&] { ++completed; });
    Tweens::LocalMoveZ(a, 4.0f, 1.0f).OnComplete([&] { ++completed; });
    // One pass of the pulse takes 9 frames, so the kill lands in the middle of its first pass.
    // Completing has to jump over both passes, which ends a two-loop yoyo on its start value.
    scene.RunFrames(5);
    EXPECT_EQ(tweens.Kill(a, true), 2);
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(a.LocalScale(), glm::vec3(1.0f)) << "a yoyo pulse completes back at its start";
    EXPECT_EQ(a.LocalPosition().z, 4.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0);
}

TEST_F(TweenTargets, DestroyedTargetKillsTheTweenSilently) {
    struct Case {
        const char* Name;
        bool Deferred;   // Destroy (end of frame) or DestroyImmediate
        bool Paused;     // a paused, kept tween must go too
    };
    for (const Case c : {Case{"immediate", false, false}, Case{"deferred", true, false}, Case{"paused", false, true}}) {
        GameObject& go = scene.CreateGameObject(c.Name);
        Gauge& g = go.AddComponent<Gauge>();
        int callbacks = 0;
        TweenHandle h = TweenGauge(g, 1.0f, 1.0f)
                            .SetAutoKill(false)
                            .OnUpdate([&] { ++callbacks; })
                            .OnComplete([&] { ++callbacks; })
                            .OnKill([&] { ++callbacks; });
        scene.RunFrames(10);
        const int before = callbacks;
        const int writes = g.Writes;
        EXPECT_EQ(writes, 10) << c.Name;
        if (c.Paused) h.Pause();
        if (c.Deferred)
            scene.Destroy(go); // gone at the end of the next frame, after this frame's tweens
        else
            scene.DestroyImmediate(go);
        // A deferred destroy lets one more frame of tweens run, which gives exactly one OnUpdate.
        // After an immediate destroy no frame runs here, so no callback is expected.
        scene.RunFrames(c.Deferred ? 1 : 0);
        const int afterDeferredFrame = callbacks;
        // Long enough for the 1 s tween to complete had it survived unpaused, which would show up
        // in the callback count.
        scene.RunFrames(60);
        EXPECT_FALSE(h.IsActive()) << c.Name;
        EXPECT_EQ(callbacks, afterDeferredFrame) << c.Name << ": no callback once the target is gone";
        EXPECT_EQ(afterDeferredFrame - before, c.Deferred ? 1 : 0) << c.Name;
        EXPECT_EQ(tweens.ActiveCount(), 0) << c.Name;
        // The setter's pointer is dangling by now, so both calls must stop at the dead handle.
        h.Restart();
        h.Complete();
    }
}

TEST_F(TweenTargets, TransformTweensDieWithTheirObject) {
    GameObject& go = scene.CreateGameObject("pulse");
    Transform& t = go.GetTransform();
    // Endless loops never complete, so only the destroyed object can make the handle inactive.
    TweenHandle h = Tweens::Scale(t, 2.0f, 1.0f).SetLoops(-1, LoopType::Yoyo);
    scene.RunFrames(3);
    scene.DestroyImmediate(go);
    scene.RunFrames(3);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTargets, TweensInsideASequenceOfDeadTargetsAreSkipped) {
    GameObject& doomed = scene.CreateGameObject("doomed");
    Gauge& dead = doomed.AddComponent<Gauge>();
    Gauge& alive = scene.CreateGameObject("alive").AddComponent<Gauge>();
    int completed = 0;
    SequenceHandle s = tweens.Sequence();
    s.Append(TweenGauge(dead, 1.0f, 0.5f)).Join(TweenGauge(alive, 1.0f, 0.5f)).Append(TweenGauge(dead, 0.0f, 0.5f));
    s.OnComplete([&] { ++completed; });
    scene.RunFrames(15);
    // Copied before the destroy, since dead may not be read afterwards.
    const int writes = dead.Writes;
    EXPECT_EQ(writes, 15);
    scene.DestroyImmediate(doomed);
    // 15 + 60 = 75 frames pass the timeline's 60, including the slot of the second tween on the
    // dead gauge.
    scene.RunFrames(60);
    EXPECT_EQ(alive.Value, 1.0f);
    EXPECT_EQ(completed, 1) << "the sequence itself goes on";
}

TEST_F(TweenTargets, KillByTargetReachesInsideSequences) {
    Transform& a = MakeTransform("a");
    Transform& b = MakeTransform("b");
    SequenceHandle s = tweens.Sequence();
    s.Append(Tweens::MoveX(a, 1.0f, 0.5f)).Join(Tweens::MoveX(b, 1.0f, 0.5f));
    scene.RunFrames(10);
    EXPECT_TRUE(Tweens::IsTweening(a));
    const float ax = a.Position().x;
    // Counts just the inner tween on a. The sequence and b's tween stay alive and finish at frame
    // 30.
    EXPECT_EQ(Tweens::Kill(a), 1);
    EXPECT_FALSE(Tweens::IsTweening(a));
    scene.RunFrames(30);
    EXPECT_EQ(a.Position().x, ax);
    EXPECT_EQ(b.Position().x, 1.0f);
    EXPECT_FALSE(s.IsActive()) << "the sequence finished";
}
