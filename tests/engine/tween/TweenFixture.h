#pragma once
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

// The smallest scene that runs tweens, in fixed 1/60 s frames, with clocks reset.
class TweenFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
    }
    void TearDown() override { engine::Time::Reset(); }

    // A float tween of `value` (Linear unless the test sets an ease).
    engine::TweenHandle TweenFloat(float& value, float end, float duration) {
        return tweens.To([&value] { return value; }, [&value](float v) { value = v; }, end, duration)
            .SetEase(engine::Ease::Linear);
    }
    engine::Transform& MakeTransform(const char* name = "object") {
        return scene.CreateGameObject(name).GetTransform();
    }

    engine::Scene scene;
    engine::TweenManager& tweens = scene.GetSystem<engine::TweenManager>();
};
