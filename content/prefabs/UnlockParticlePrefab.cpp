#include "content/prefabs/UnlockParticlePrefab.h"

#include <glm/glm.hpp>

#include "content/prefabs/AirportLooks.h"
#include "content/prefabs/ParticleStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Color.h"

namespace content {

namespace {
// Above the pad, about chest high on a passenger.
constexpr float EmitterHeight = 1.0f;
constexpr int SparkCount = 36;
} // namespace

engine::ParticleSystem& BuildUnlockParticle(engine::Scene& scene, engine::Transform& unit) {
    engine::GameObject& go = scene.CreateGameObject("UnlockParticle", &unit);
    go.GetTransform().SetLocalPosition(UnitPadCentre + glm::vec3(0.0f, EmitterHeight, 0.0f));
    go.GetTransform().SetEulerAngles(EmitUpwards); // straight up, however the unit is turned
    auto& sparks = go.AddComponent<engine::ParticleSystem>();
    // One burst; the last spark is gone shortly after the cycle ends. The sparks rise
    // about 2 m before the light gravity brings them back down over the pad.
    SetOneShotBurst(sparks, 0.8f, SparkCount);
    sparks.PlayOnAwake = false;
    sparks.StartLifetime = {0.6f, 0.95f};
    sparks.StartSpeed = {4.0f, 6.5f};
    sparks.StartSize = {0.25f, 0.45f};
    sparks.StartColor = {engine::Color::Hex("#FFB703"), engine::Color::Hex("#FFFBEA")};
    sparks.GravityModifier = 0.9f;
    sparks.Shape.Type = engine::ParticleShapeType::Cone;
    sparks.Shape.Radius = 0.4f;
    sparks.Shape.Angle = 22.0f;
    sparks.SimulationSpace = engine::ParticleSimulationSpace::World;
    sparks.MaxParticles = SparkCount;
    return sparks;
}

} // namespace content
