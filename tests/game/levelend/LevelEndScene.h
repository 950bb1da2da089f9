/*
 * Extends the track scene with what a level end needs to build itself. The constructor registers a
 * step and a finish template under fixed names, and MakeLevelEnd hands those names to a LevelEnd
 * along with its costs and sizes. AddLevelEnd also initialises it with the hub, while MakeLevelEnd
 * leaves that to the caller, who can still change fields first. Steps are assembled in code by
 * BuildStep, one call per copy.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/levelend/LevelEnd.h"
#include "game/levelend/LevelEndStand.h"
#include "game/levelend/LevelEndStep.h"
#include "game/save/RewardManager.h"
#include "tests/game/runner/track/TrackScene.h"

namespace game::testing {

// The track scene with a reward manager and the two level-end templates: a step with
// `StandsPerStep` stands (each with its luggage stack of capacity `UpperLuggageLimit`, its
// label, pipe and luggage spot, and a trigger collider), a tinted floor and two
// multiplier labels; and a finish piece.
class LevelEndScene : public TrackScene {
public:
    static constexpr const char* StepTemplate = "LevelEndStep";
    static constexpr const char* FinishTemplate = "LevelEndFinish";

    LevelEndScene() {
        Hub.RewardManager = &Scene.CreateGameObject("RewardManager", &Hub.GetTransform()).AddComponent<game::RewardManager>();
        // The lambda keeps a pointer to this scene and BuildStep reads StandsPerStep and
        // UpperLuggageLimit each time it runs. A test can therefore change both after
        // construction, as long as it does so before the steps are built; the scene object must
        // stay where it is.
        Scene.RegisterTemplate(StepTemplate, [this](engine::Scene& s) -> engine::GameObject& { return BuildStep(s); });
        Scene.RegisterTemplate(FinishTemplate, [](engine::Scene& s) -> engine::GameObject& {
            auto& go = s.CreateGameObject(FinishTemplate);
            // The finish piece is marked by this flag alone and has no stands, floor or labels, so
            // code that walks the steps has to cope with empty lists and unset references here.
            go.AddComponent<game::LevelEndStep>().FinishStep = true;
            return go;
        });
    }

    // A level end at world `z` with the given cost list; not initialised.
    game::LevelEnd& MakeLevelEnd(std::vector<int> costs, float z = 0.0f) {
        auto& go = Scene.CreateGameObject("LevelEnd");
        go.GetTransform().SetPosition({0.0f, 0.0f, z});
        auto& end = go.AddComponent<game::LevelEnd>();
        end.StepLenght = 1.2f;
        end.StepCount = 5;
        end.MultiplierInreaseAmount = 0.2f;
        end.StepColorGradient = engine::Gradient({1, 0, 0, 1}, {0, 0, 1, 1});
        end.LevelEndStepPrefab = StepTemplate;
        end.LevelEndFinishPrefab = FinishTemplate;
        end.CostList = std::move(costs);
        return end;
    }

    game::LevelEnd& AddLevelEnd(std::vector<int> costs, float z = 0.0f) {
        game::LevelEnd& end = MakeLevelEnd(std::move(costs), z);
        end.Initialize(Hub);
        return end;
    }

    game::RewardManager& Rewards() { return *Hub.RewardManager; }

    // The luggage stacked in front of a stand.
    static int StackedLuggage(const game::LevelEndStand& stand) { return stand.LuggageGroup->Count(); }

    int StandsPerStep = 2;
    int UpperLuggageLimit = 20;

private:
    engine::GameObject& BuildStep(engine::Scene& s) {
        auto& go = s.CreateGameObject(StepTemplate);
        auto& step = go.AddComponent<game::LevelEndStep>();
        auto& floor = s.CreateGameObject("Ground", &go.GetTransform());
        // Create is called for each step, so that tinting one floor need not colour the others.
        step.Ground = &floor.AddComponent<engine::MeshRenderer>(engine::Mesh::Box(), engine::Material::Create("Step"));
        for (int i = 0; i < 2; ++i)
            step.Texts.emplace_back(&s.CreateGameObject("Multiplier", &go.GetTransform()).AddComponent<engine::TextLabel>());
        for (int i = 0; i < StandsPerStep; ++i) {
            auto& standObject = s.CreateGameObject("Stand" + std::to_string(i), &go.GetTransform());
            standObject.Tag = TAGS::INTERACTABLE;
            // Stands are 2 apart starting at -1, so the default two sit at x = -1 and x = 1, even
            // about the centre. A third would land at 3, off to one side. The trigger boxes are
            // 1.6 wide, less than the spacing, so neighbours do not overlap.
            standObject.GetTransform().SetLocalPosition({-1.0f + 2.0f * static_cast<float>(i), 0.0f, 0.0f});
            auto& stand = standObject.AddComponent<game::LevelEndStand>();
            auto& box = standObject.AddComponent<engine::BoxCollider>();
            box.SetIsTrigger(true);
            box.SetSize({1.6f, 2.0f, 0.4f});
            stand.LimitText = &s.CreateGameObject("Limit", &standObject.GetTransform()).AddComponent<engine::TextLabel>();
            stand.Pipe = &s.CreateGameObject("Pipe", &standObject.GetTransform()).GetTransform();
            stand.LuggagePosition = &s.CreateGameObject("LuggagePos", &standObject.GetTransform()).GetTransform();
            // The group hangs under the step and not under the stand, so the tree alone does not
            // connect them; the LuggageGroup pointer set below does. Its limit has to be set here,
            // before the level end starts using the stand.
            auto& groupObject = s.CreateGameObject("Group", &go.GetTransform());
            auto& group = groupObject.AddComponent<game::LuggageGroup>();
            group.UpperLuggageLimit = UpperLuggageLimit;
            group.LuggageHolder = &s.CreateGameObject("Holder", &groupObject.GetTransform()).AddComponent<game::LuggageHolder>();
            stand.LuggageGroup = &group;
            // Stands are added from left to right, so a stand's index in the list matches the
            // number in its name.
            step.Stands.emplace_back(&stand);
        }
        return go;
    }
};

} // namespace game::testing
