/*
 * Builds the end section of a level and registers it as templates. RegisterLevelEndTemplates
 * stores factories for a step, the finish piece and the level end itself; PlaceLevelEnd then
 * instantiates the last of these, moves it and fills in its costs. The LevelEnd component holds
 * the other two by template name, so those must be registered before it builds its pieces. Steps
 * and finish share one track width, and their front faces towards -z, where the character comes
 * from.
 */
#include "content/prefabs/LevelEndPrefab.h"

#include <string>

#include "content/prefabs/Shapes.h"
#include "content/prefabs/StandPrefab.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/core/TAGS.h"
#include "game/levelend/LevelEnd.h"
#include "game/levelend/LevelEndStand.h"
#include "game/levelend/LevelEndStep.h"
#include "game/runner/FinishLine.h"
#include "game/runner/LuggageGroup.h"

namespace content {

namespace {

constexpr float StepDepth = 1.2f;
constexpr float TrackWidth = 4.4f;

engine::GameObject& BuildStep(engine::Scene& scene, const LevelEndTemplateData& data) {
    auto& root = scene.CreateGameObject(LevelEndStepTemplateName);
    engine::Transform& t = root.GetTransform();
    auto& step = root.AddComponent<game::LevelEndStep>();
    auto& ground = AddShape(scene, t, "Ground", engine::Mesh::Box({TrackWidth, 0.1f, StepDepth}),
        PaletteMaterial(scene, "#FFFFFF"), {0.0f, 0.0f, 0.0f});
    step.Ground = ground.GetComponent<engine::MeshRenderer>();
    for (float x : {-1.6f, 1.6f}) {
        auto& go = scene.CreateGameObject("Multiplier", &t);
        // The floor's top is at 0.05, so 0.07 keeps the label just above it and avoids flicker
        // between the two surfaces.
        go.GetTransform().SetLocalPosition({x, 0.07f, 0.0f});
        // Turned a quarter about x so that the text lies flat on the floor.
        go.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
        auto& label = go.AddComponent<engine::TextLabel>();
        label.FontSize = 0.45f;
        label.OutlineWidth = 0.08f;
        step.Texts.emplace_back(&label);
    }

    const int n = data.StandsPerStep;
    const float width = TrackWidth / static_cast<float>(n);
    for (int i = 0; i < n; ++i) {
        // Centres each stand in its equal share of the track. With four stands the share is 1.1
        // and the centres are -1.65, -0.55, 0.55 and 1.65.
        const float x = -TrackWidth * 0.5f + width * (static_cast<float>(i) + 0.5f);
        auto& standObject = scene.CreateGameObject("Stand" + std::to_string(i + 1), &t);
        standObject.Tag = game::TAGS::INTERACTABLE;
        standObject.GetTransform().SetLocalPosition({x, 0.0f, 0.3f});
        auto& stand = standObject.AddComponent<game::LevelEndStand>();
        auto& box = standObject.AddComponent<engine::BoxCollider>();
        box.SetIsTrigger(true);
        // The trigger is 0.1 narrower than the share, which leaves a gap between neighbouring
        // triggers. It is also wider, higher and deeper than the body, so a character touches the
        // trigger before it reaches the visible stand.
        box.SetSize({width - 0.1f, 1.6f, 0.4f});
        box.SetCenter({0.0f, 0.8f, 0.0f});
        AddShape(scene, standObject.GetTransform(), "Body", engine::Mesh::RoundedBox({width - 0.2f, 1.4f, 0.35f}, 0.06f),
            PaletteMaterial(scene, "#219EBC"), {0.0f, 0.7f, 0.0f});
        auto& pipe = AddShape(scene, standObject.GetTransform(), "Pipe", engine::Mesh::Cylinder(0.18f, 0.4f),
            PaletteMaterial(scene, "#95A5A6"), {0.0f, 1.6f, 0.0f});
        stand.Pipe = &pipe.GetTransform();
        auto& limit = scene.CreateGameObject("Limit", &standObject.GetTransform());
        // The body's front face is at z = -0.175, so the label floats just in front of it.
        limit.GetTransform().SetLocalPosition({0.0f, 1.0f, -0.2f});
        auto& label = limit.AddComponent<engine::TextLabel>();
        label.FontSize = 0.35f;
        label.OutlineWidth = 0.08f;
        stand.LimitText = &label;
        auto& spot = scene.CreateGameObject("LuggagePosition", &standObject.GetTransform());
        spot.GetTransform().SetLocalPosition({0.0f, 0.1f, -0.45f});
        stand.LuggagePosition = &spot.GetTransform();
        engine::GameObject& group = BuildLuggageGroup(scene);
        group.GetTransform().SetParent(&standObject.GetTransform(), false);
        // Set after the group has its new parent, because a local position counts from the parent:
        // the stack stands on the floor in front of the stand.
        group.GetTransform().SetLocalPosition({0.0f, 0.05f, -0.45f});
        // Relies on BuildLuggageGroup putting a LuggageGroup on the object it returns, as the
        // pointer is used directly.
        auto* g = group.GetComponent<game::LuggageGroup>();
        g->UpperLuggageLimit = data.UpperLuggageLimit;
        stand.LuggageGroup = g;
        step.Stands.emplace_back(&stand);
    }
    return root;
}

engine::GameObject& BuildFinish(engine::Scene& scene) {
    auto& root = scene.CreateGameObject(LevelEndFinishTemplateName);
    // The finish piece carries the same component as a numbered step, and this flag tells them
    // apart. Its ground, labels and stands are left unset, so code that walks the steps has to
    // check the flag or cope with empty lists.
    root.AddComponent<game::LevelEndStep>().FinishStep = true;
    AddShape(scene, root.GetTransform(), "Wall", engine::Mesh::RoundedBox({TrackWidth, 2.5f, 0.4f}, 0.08f),
        PaletteMaterial(scene, "#FFB703"), {0.0f, 1.25f, 0.0f});
    auto& line = scene.CreateGameObject("FinishLine", &root.GetTransform());
    // The trigger reaches from z = -0.4 to -0.2, where the wall's front face begins, so the
    // character crosses the finish line before meeting the wall.
    line.GetTransform().SetLocalPosition({0.0f, 1.0f, -0.3f});
    line.AddComponent<game::FinishLine>();
    auto& box = line.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({TrackWidth, 2.0f, 0.2f});
    return root;
}

} // namespace

void RegisterLevelEndTemplates(engine::Scene& scene, const LevelEndTemplateData& data) {
    // The data is captured by value, since the factory can run long after the caller's object is
    // gone.
    scene.RegisterTemplate(LevelEndStepTemplateName, [data](engine::Scene& s) -> engine::GameObject& { return BuildStep(s, data); });
    scene.RegisterTemplate(LevelEndFinishTemplateName, [](engine::Scene& s) -> engine::GameObject& { return BuildFinish(s); });
    scene.RegisterTemplate(LevelEndTemplateName,
        [data](engine::Scene& s) -> engine::GameObject& { return BuildLevelEnd(s, data, {}, 0.0f, nullptr); });
}

// Also returns nullptr when the instantiation itself yields nothing, so callers need to check the
// result.
engine::GameObject* PlaceLevelEnd(engine::Scene& scene, const std::vector<int>& costs, float z, engine::Transform* parent) {
    if (!scene.HasTemplate(LevelEndTemplateName)) return nullptr;
    engine::GameObject* go = scene.Instantiate(LevelEndTemplateName, parent);
    if (!go) return nullptr;
    // A world position, set after parenting, so an offset of the parent does not shift the level
    // end.
    go->GetTransform().SetPosition({0.0f, 0.0f, z});
    // The template is built with an empty cost list, so the costs of this layout go in here, on
    // the instance.
    if (auto* end = go->GetComponent<game::LevelEnd>()) end->CostList = costs;
    return go;
}

// Serves both as the body of the template, with no costs at z 0, and as a direct builder for
// callers that know both. It creates the level end and its line but no steps.
engine::GameObject& BuildLevelEnd(engine::Scene& scene, const LevelEndTemplateData& data, const std::vector<int>& costs,
    float z, engine::Transform* parent) {
    auto& go = scene.CreateGameObject("LevelEnd", parent);
    go.GetTransform().SetPosition({0.0f, 0.0f, z});
    auto& end = go.AddComponent<game::LevelEnd>();
    end.StepLenght = data.StepLenght;
    end.StepCount = data.StepCount;
    end.MultiplierInreaseAmount = data.MultiplierInreaseAmount;
    end.StepColorGradient = engine::Gradient(data.StepColorFrom, data.StepColorTo);
    // Names rather than objects: the steps and the finish are not created here, so these must
    // match the registered names.
    end.LevelEndStepPrefab = LevelEndStepTemplateName;
    end.LevelEndFinishPrefab = LevelEndFinishTemplateName;
    end.CostList = costs;
    // The level-end line: the character speeds up and the camera changes here.
    auto& line = scene.CreateGameObject("LevelEndLine", &go.GetTransform());
    line.Tag = game::TAGS::LEVEL_END;
    // Two units before the level end's origin, so the character passes the line ahead of the first
    // pieces; with the origin at z = 100 it is at 98. At y = 1 the 2.0 high box reaches down to
    // the ground.
    line.GetTransform().SetLocalPosition({0.0f, 1.0f, -2.0f});
    auto& box = line.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({TrackWidth, 2.0f, 0.2f});
    return go;
}

} // namespace content
