#include "content/prefabs/DollarBillParticlePrefab.h"

#include <glm/glm.hpp>

#include "content/prefabs/ParticleStyle.h"
#include "engine/core/Scene.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Color.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/DollarBillParticle.h"
#include "game/airport/Unit.h"
#include "game/airport/WaitingArea.h"

namespace content {

namespace {

// Bill greens, from the shade of a folded note to a fresh one.
engine::ColorRange BillColors() { return {engine::Color::Hex("#2E8B57"), engine::Color::Hex("#8EE4AF")}; }

// The middle of what a player sees of an area: its waiting zone and its units (the area's
// own object sits at the airport's origin).
glm::vec3 AreaCentre(const game::Area& area) {
    glm::vec3 sum(0.0f);
    int count = 0;
    if (const game::WaitingArea* zone = area.WaitingArea.Get()) {
        sum += zone->GetTransform().Position();
        ++count;
    }
    for (const engine::Ref<game::Unit>& ref : area.UnitList)
        if (const game::Unit* unit = ref.Get()) {
            sum += unit->GetTransform().Position();
            ++count;
        }
    return count > 0 ? sum / static_cast<float>(count) : area.GetTransform().Position();
}

} // namespace

engine::GameObject& BuildDollarBillParticle(engine::Scene& scene) {
    engine::GameObject& root = scene.CreateGameObject(DollarBillParticleTemplateName);
    root.GetTransform().SetLocalEulerAngles(EmitUpwards);
    auto& bills = root.AddComponent<engine::ParticleSystem>();
    // One burst at the start; every bill has landed when the cycle ends, so the effect can
    // park as soon as its duration is over.
    SetOneShotBurst(bills, 1.0f, 12);
    bills.PlayOnAwake = true;
    bills.StartLifetime = {0.7f, 0.95f};
    bills.StartSpeed = {3.0f, 5.0f};
    bills.StartSize = {0.25f, 0.4f};
    bills.StartColor = BillColors();
    bills.GravityModifier = 0.8f;
    bills.Shape.Type = engine::ParticleShapeType::Cone;
    bills.Shape.Radius = 0.2f;
    bills.Shape.Angle = 35.0f;
    bills.SimulationSpace = engine::ParticleSimulationSpace::World;
    bills.MaxParticles = 24;
    // Added after the effect: its Initialize reads the effect's duration.
    root.AddComponent<game::DollarBillParticle>();
    return root;
}

void RegisterDollarBillParticleTemplate(engine::Scene& scene) {
    if (scene.HasTemplate(DollarBillParticleTemplateName)) return;
    scene.RegisterTemplate(DollarBillParticleTemplateName,
        [](engine::Scene& s) -> engine::GameObject& { return BuildDollarBillParticle(s); });
}

void BuildAirportClickerParticles(engine::Scene& scene, game::AreaManager& areaManager) {
    for (const engine::Ref<game::Area>& ref : areaManager.AirportArea.AreaList) {
        game::Area* area = ref.Get();
        if (!area) continue;
        engine::GameObject& go = scene.CreateGameObject("ClickerParticle", &area->GetTransform());
        go.GetTransform().SetPosition(AreaCentre(*area) + glm::vec3(0.0f, 2.5f, 0.0f));
        go.GetTransform().SetEulerAngles(EmitUpwards);
        auto& stream = go.AddComponent<engine::ParticleSystem>();
        // A steady stream while the boost runs; bills already out finish their flight
        // when it stops.
        stream.Duration = 1.0f;
        stream.Looping = true;
        stream.PlayOnAwake = false;
        stream.EmissionRate = 60.0f;
        stream.StartLifetime = {0.6f, 0.9f};
        stream.StartSpeed = {2.5f, 4.5f};
        stream.StartSize = {0.3f, 0.45f};
        stream.StartColor = BillColors();
        stream.GravityModifier = 0.6f;
        stream.Shape.Type = engine::ParticleShapeType::Cone;
        stream.Shape.Radius = 2.5f;
        stream.Shape.Angle = 30.0f;
        stream.SimulationSpace = engine::ParticleSimulationSpace::World;
        stream.MaxParticles = 80;
        areaManager.AirportClickerParticles.emplace_back(&stream);
    }
}

} // namespace content
