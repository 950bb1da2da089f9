#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavigationSystem.h"

namespace navtest {

// Horizontal rectangle (x, z) that a walker must stay out of.
struct Footprint {
    glm::vec2 Min, Max;
    Footprint Grown(float by) const { return {Min - glm::vec2(by), Max + glm::vec2(by)}; }
    bool Contains(const glm::vec3& p) const { return p.x > Min.x && p.x < Max.x && p.z > Min.y && p.z < Max.y; }
    // Whether the segment a-b passes through the rectangle (Liang-Barsky clipping in x, z).
    bool Crossed(const glm::vec3& a, const glm::vec3& b) const {
        const glm::vec2 p(a.x, a.z), d(b.x - a.x, b.z - a.z);
        float t0 = 0.0f, t1 = 1.0f;
        for (int axis = 0; axis < 2; ++axis) {
            if (std::abs(d[axis]) < 1e-9f) {
                if (p[axis] <= Min[axis] || p[axis] >= Max[axis]) return false;
                continue;
            }
            float ta = (Min[axis] - p[axis]) / d[axis], tb = (Max[axis] - p[axis]) / d[axis];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            if (t0 >= t1) return false;
        }
        return true;
    }
    // Shortest horizontal distance between the segment a-b and the rectangle (0 when they meet).
    float Distance(const glm::vec3& a, const glm::vec3& b) const {
        if (Crossed(a, b) || Contains(a) || Contains(b)) return 0.0f;
        auto toRect = [&](glm::vec2 p) { return glm::length(p - glm::clamp(p, Min, Max)); };
        auto toSegment = [&](glm::vec2 p) {
            const glm::vec2 s(a.x, a.z), d(b.x - a.x, b.z - a.z);
            const float len2 = glm::dot(d, d);
            const float t = len2 > 0.0f ? glm::clamp(glm::dot(p - s, d) / len2, 0.0f, 1.0f) : 0.0f;
            return glm::length(p - (s + t * d));
        };
        float best = std::min(toRect({a.x, a.z}), toRect({b.x, b.z}));
        for (glm::vec2 corner : {Min, Max, glm::vec2(Min.x, Max.y), glm::vec2(Max.x, Min.y)})
            best = std::min(best, toSegment(corner));
        return best;
    }
};

inline float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

// The crowd steering the game runs with (0.5 s avoidance horizon, 5000 iterations).
inline void UseGameSteering(engine::NavigationSystem& nav) {
    nav.Settings.AvoidancePredictionTime = 0.5f;
    nav.Settings.MaxPathIterationsPerFrame = 5000;
}

// A 20 x 20 floor (top at y = 0) with a wall across its middle: x in [-0.2, 0.2],
// z in [-5, 5], 2 m high. Agents and paths going from -x to +x must go round it.
// Navigation runs with the game's values (0.5 s avoidance horizon, 5000 iterations).
class NavSceneTest : public ::testing::Test {
protected:
    static constexpr float kFloorHalf = 10.0f;
    inline static const Footprint kWall{{-0.2f, -5.0f}, {0.2f, 5.0f}};

    void SetUp() override {
        UseGameSteering(nav);
        engine::Time::SetTimeScale(1.0f);
    }
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
    }

    engine::GameObject& AddBox(const std::string& name, const glm::vec3& center, const glm::vec3& size, bool walkable) {
        engine::GameObject& go = scene.CreateGameObject(name);
        go.GetTransform().SetPosition(center);
        auto& source = go.AddComponent<engine::NavMeshSource>();
        source.SetBox(glm::vec3(0.0f), size);
        source.Walkable = walkable;
        return go;
    }
    void AddFloor(float half = kFloorHalf) { AddBox("Floor", {0, -0.1f, 0}, {2 * half, 0.2f, 2 * half}, true); }
    void AddWall() { AddBox("Wall", {0, 1.0f, 0}, {0.4f, 2.0f, 10.0f}, false); }
    void BuildFloorAndWall() {
        AddFloor();
        AddWall();
        ASSERT_TRUE(nav.Build());
    }

    engine::NavMeshAgent& AddAgent(const glm::vec3& position, const std::string& name = "Walker") {
        engine::GameObject& go = scene.CreateGameObject(name);
        go.GetTransform().SetPosition(position);
        return go.AddComponent<engine::NavMeshAgent>();
    }
    static glm::vec3 PositionOf(const engine::NavMeshAgent& agent) { return agent.GetTransform().Position(); }

    // Steps frames until the agent has arrived (has a path, no search pending, standing at
    // its end) or `maxFrames` pass; returns the frames run. `each` sees every frame.
    template <class Each>
    int RunUntilArrived(engine::NavMeshAgent& agent, int maxFrames, Each each) {
        for (int frame = 1; frame <= maxFrames; ++frame) {
            scene.RunFrames(1);
            each();
            if (agent.HasPath() && !agent.PathPending() && glm::length(agent.Velocity()) == 0.0f &&
                agent.RemainingDistance() <= std::max(agent.StoppingDistance, 0.05f))
                return frame;
        }
        return maxFrames + 1;
    }
    int RunUntilArrived(engine::NavMeshAgent& agent, int maxFrames) {
        return RunUntilArrived(agent, maxFrames, [] {});
    }

    engine::Scene scene;
    engine::NavigationSystem& nav = scene.GetSystem<engine::NavigationSystem>();
};

} // namespace navtest
