/*
 * Builds confetti effects as scene templates, one for each pairing of a throw family and a colour
 * set, and creates the points in front of an anchor where they can appear. Registration stores a
 * builder under a name made from both enums and puts that name in the family's list. When the
 * builder runs, it makes a root with two paper emitters and one streamer emitter below it. The
 * enum values double as indices, so the tables and lists here must stay in enum order.
 */
#include "content/prefabs/ConfettiPrefab.h"

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "content/prefabs/ParticleStyle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Color.h"
#include "game/feedback/Confetti.h"

namespace content {

namespace {

// Three colour pairs per set: two for the paper pieces, one for the streamers.
struct ColorSet {
    std::array<const char*, 6> Hex;
};

// Indexed by the numeric value of ConfettiColors, so each row must sit at its enumerator's
// position. A new colour needs a row here too, or the lookup would read past the end.
constexpr std::array<ColorSet, 6> ColorSets{{
    {{"#3DDC97", "#27AE60", "#A3E4BF", "#FFFFFF", "#B8F15A", "#2ECC71"}}, // Green
    {{"#FF9F43", "#F28C28", "#7768AE", "#3D2C29", "#B8F15A", "#FFD84D"}}, // Halloween
    {{"#6EC6FF", "#B06CFF", "#FF5E7E", "#FFFFFF", "#3DDC97", "#A5D8FF"}}, // Magic
    {{"#9B5CFF", "#B06CFF", "#D7B8F3", "#FFFFFF", "#7768AE", "#9B51E0"}}, // Purple
    {{"#E63946", "#FFB703", "#3DDC97", "#2F80ED", "#B06CFF", "#FF5E7E"}}, // Rainbow
    {{"#FF5E7E", "#E63946", "#F6B7B7", "#FFFFFF", "#FFB703", "#FF9F43"}}, // Romantic
}};

// How a family throws its pieces.
struct Throw {
    engine::ParticleShapeType Shape;
    float Radius;
    float Angle;
    engine::FloatRange Speed;
    float Gravity;
    float Duration;   // seconds of emission
    bool Spray;       // emits over Duration rather than in one burst
    int Pieces;       // per emitter: burst count, or pieces a second when spraying
};

// The braces fill Throw in field order, so moving a field means reordering these rows. A value
// without its own case gets the fountain.
Throw ThrowOf(game::ConfettiTypes type) {
    switch (type) {
    case game::ConfettiTypes::Directional:
        return {engine::ParticleShapeType::Cone, 0.2f, 14.0f, {11.0f, 15.0f}, 0.35f, 0.6f, false, 45};
    case game::ConfettiTypes::Explosion:
        return {engine::ParticleShapeType::Sphere, 0.3f, 0.0f, {5.0f, 9.0f}, 0.3f, 0.6f, false, 60};
    case game::ConfettiTypes::Fountain:
    default:
        return {engine::ParticleShapeType::Cone, 0.3f, 28.0f, {7.0f, 10.0f}, 0.45f, 1.5f, true, 30};
    }
}

// One emitter of the effect: paper pieces (about square) or streamers (long strips).
void AddEmitter(engine::Scene& scene, engine::Transform& root, const Throw& how, const char* from, const char* to,
    bool streamers) {
    engine::GameObject& go = scene.CreateGameObject(streamers ? "Streamers" : "Paper", &root);
    go.GetTransform().SetLocalEulerAngles(EmitUpwards);
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    // Streamers come at half the paper count, rounded down: a directional shot of 45 throws 45 +
    // 45 + 22 = 112 pieces over its three emitters.
    const int pieces = streamers ? how.Pieces / 2 : how.Pieces;
    if (how.Spray) {
        ps.Duration = how.Duration;
        ps.Looping = false;
        ps.EmissionRate = static_cast<float>(pieces);
        // Leaves the emission rate as the only source of pieces; a remaining burst would add to
        // the spray and exceed the count that MaxParticles is sized for.
        ps.Bursts.clear();
    } else {
        SetOneShotBurst(ps, how.Duration, pieces);
    }
    ps.StartLifetime = {2.5f, 3.5f};
    ps.StartSpeed = how.Speed;
    ps.StartSize = streamers ? engine::FloatRange{0.07f, 0.1f} : engine::FloatRange{0.16f, 0.26f};
    ps.StartAspect = streamers ? engine::FloatRange{4.0f, 6.0f} : engine::FloatRange{0.6f, 1.5f};
    ps.StartRotation = {0.0f, 360.0f};
    ps.StartSpin = streamers ? engine::FloatRange{-240.0f, 240.0f} : engine::FloatRange{-540.0f, 540.0f};
    ps.StartColor = {engine::Color::Hex(from), engine::Color::Hex(to)};
    ps.SolidQuads = true;
    ps.GravityModifier = how.Gravity;
    ps.Shape.Type = how.Shape;
    ps.Shape.Radius = how.Radius;
    ps.Shape.Angle = how.Angle;
    // Pieces already in the air keep their own path through the world when the emitter moves or
    // turns.
    ps.SimulationSpace = engine::ParticleSimulationSpace::World;
    // Room for everything one run emits. The fountain's paper needs 30 * 1.5 = 45, plus 1 to
    // spare; its streamers 15 * 1.5 = 22.5, cut to 22, plus 1. A burst needs just its own count.
    ps.MaxParticles = how.Spray ? static_cast<int>(static_cast<float>(pieces) * how.Duration) + 1 : pieces;
    ps.PlayOnAwake = true;
}

engine::GameObject& BuildConfettiEffect(engine::Scene& scene, game::ConfettiTypes type, game::ConfettiColors color) {
    engine::GameObject& root = scene.CreateGameObject(ConfettiTemplateName(type, color));
    const Throw how = ThrowOf(type);
    const ColorSet& set = ColorSets[static_cast<std::size_t>(color)];
    AddEmitter(scene, root.GetTransform(), how, set.Hex[0], set.Hex[1], false);
    AddEmitter(scene, root.GetTransform(), how, set.Hex[2], set.Hex[3], false);
    AddEmitter(scene, root.GetTransform(), how, set.Hex[4], set.Hex[5], true);
    return root;
}

// In front of the camera, spread across the view and a little below its centre line.
constexpr std::array<glm::vec3, 3> SpawnPoints{
    glm::vec3(-3.0f, -1.5f, 9.0f), glm::vec3(0.0f, -2.0f, 11.0f), glm::vec3(3.0f, -1.5f, 9.0f)};

} // namespace

std::string ConfettiTemplateName(game::ConfettiTypes type, game::ConfettiColors color) {
    return "Confetti." + std::string(game::ToString(type)) + "." + std::string(game::ToString(color));
}

void RegisterConfettiTemplates(engine::Scene& scene, game::Confetti& confetti) {
    // The position in this array is cast to ConfettiTypes below, so the order must match the
    // enum's values.
    std::array<std::vector<std::string>*, 3> lists{&confetti.Directional, &confetti.Explosion, &confetti.Fountain};
    for (std::size_t t = 0; t < lists.size(); ++t) {
        const auto type = static_cast<game::ConfettiTypes>(t);
        // Emptied first so that a second call refills the list instead of doubling its names.
        lists[t]->clear();
        for (std::size_t c = 0; c < game::EnumCount<game::ConfettiColors>(); ++c) {
            const auto color = static_cast<game::ConfettiColors>(c);
            const std::string name = ConfettiTemplateName(type, color);
            // The builder runs later, when this loop is over, so it captures the type and colour
            // by value. The name is listed below even if the template was already registered.
            if (!scene.HasTemplate(name))
                scene.RegisterTemplate(
                    name, [type, color](engine::Scene& s) -> engine::GameObject& { return BuildConfettiEffect(s, type, color); });
            lists[t]->push_back(name);
        }
    }
}

void PlaceConfettiSpawnPoints(game::Confetti& confetti, engine::Transform& anchor) {
    engine::Scene& scene = confetti.GetScene();
    confetti.SpawnPointList.clear();
    for (std::size_t i = 0; i < SpawnPoints.size(); ++i) {
        engine::GameObject& point = scene.CreateGameObject("ConfettiSpawnPoint" + std::to_string(i + 1), &anchor);
        // Local to the anchor, so the points keep their place in its view as it moves.
        point.GetTransform().SetLocalPosition(SpawnPoints[i]);
        confetti.SpawnPointList.emplace_back(&point);
    }
}

} // namespace content
