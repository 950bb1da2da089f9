#pragma once
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace physics_test {

// Hears trigger contacts: keeps who it met, writes "<object> met <other object>" to a
// shared journal (to check the order across objects) and runs an optional reaction.
class TriggerProbe : public engine::Component {
public:
    std::vector<engine::Ref<engine::Collider>> Met;
    std::vector<std::string>* Journal = nullptr;
    std::function<void(engine::Collider&)> React;

    int Count() const { return static_cast<int>(Met.size()); }

    void OnTriggerEnter(engine::Collider& other) override {
        Met.emplace_back(other);
        if (Journal) Journal->push_back(GetGameObject().Name() + " met " + other.GetGameObject().Name());
        if (React) React(other);
    }
};

// A fresh scene (with its own clean layer matrix) and fixed 1/60 s frames.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
    }
    void TearDown() override {
        engine::Time::Reset();
    }

    engine::GameObject& MakeObject(const std::string& name, const glm::vec3& position, int layer = engine::Layers::Default,
        engine::Transform* parent = nullptr) {
        engine::GameObject& go = scene.CreateGameObject(name, parent);
        go.Layer = layer;
        go.GetTransform().SetPosition(position);
        return go;
    }

    engine::BoxCollider& AddBox(engine::GameObject& go, const glm::vec3& size = glm::vec3(1.0f), bool trigger = false) {
        auto& c = go.AddComponent<engine::BoxCollider>();
        c.SetSize(size);
        c.SetIsTrigger(trigger);
        return c;
    }

    engine::GameObject& MakeBox(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f),
        bool trigger = false, int layer = engine::Layers::Default) {
        engine::GameObject& go = MakeObject(name, position, layer);
        AddBox(go, size, trigger);
        return go;
    }

    // A wide box whose top face is at y = 0.
    engine::GameObject& MakeGround(int layer = engine::Layers::Ground) {
        return MakeBox("Ground", glm::vec3(0.0f, -0.5f, 0.0f), glm::vec3(40.0f, 1.0f, 40.0f), false, layer);
    }

    engine::PhysicsWorld& World() { return scene.GetSystem<engine::PhysicsWorld>(); }

    engine::Scene scene;
};

} // namespace physics_test
