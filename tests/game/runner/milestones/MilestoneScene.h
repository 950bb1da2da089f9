/*
 * Builds milestones in code for the tests, on top of the track scene. The constructor adds the
 * reward manager, fills the band table and registers a template, so milestones can come from
 * AddMilestone or be spawned by the game code under test. Both ways go through BuildMilestone,
 * which creates the object tree and wires the parts but does not initialise them. The band table
 * and FreeAreas are read while a milestone is built or initialised, so a test changes them before
 * it adds one.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/render/ImageQuad.h"
#include "engine/render/Texture.h"
#include "game/levelend/MiniGameUIController.h"
#include "game/levelend/TargetPlace.h"
#include "game/runner/ConveyorBelt.h"
#include "game/runner/LuggageGroups.h"
#include "game/runner/Milestone.h"
#include "game/runner/Milestones.h"
#include "game/save/RewardManager.h"
#include "tests/game/runner/track/TrackScene.h"

namespace game::testing {

// The track scene with a reward manager and the milestone band table
// (0, 10), (10, 30), (30, 75), (75, 1000), throwing 1, 2, 3 and 4 luggage at rates 1.0,
// 0.9, 0.8, 0.7 s. Milestones are built here with every part the game wires: two
// stacks, a panel, a target place with one layout per throw count, boards, crosshair and
// four area blockers of which `freeAreas` are inactive.
class MilestoneScene : public TrackScene {
public:
    // The name the template is registered under; a test lists it in MilestonePrefabs to have
    // placeholders replaced by it.
    static constexpr const char* MilestoneTemplate = "MilestoneA";

    MilestoneScene() {
        Hub.RewardManager = &Scene.CreateGameObject("RewardManager", &Hub.GetTransform()).AddComponent<game::RewardManager>();
        // Each band starts where the one before it ends, so a total on a limit, such as 10,
        // belongs to the higher band.
        Levels().MilestoneValues = {Band(0, 10, 1.0f, 1, "Rookie"), Band(10, 30, 0.9f, 2, "Porter"),
            Band(30, 75, 0.8f, 3, "Handler"), Band(75, 1000, 0.7f, 4, "Chief")};
        // One texture per throw count, at index count - 1. Tests compare the shared pointers, so
        // each entry has to be a texture of its own.
        for (int i = 0; i < 4; ++i)
            Crosshairs.push_back(engine::Texture::FromFunction(1, 1, [i](int, int) { return glm::vec4(static_cast<float>(i)); }));
        // Captures the scene object because building reads FreeAreas and Crosshairs, with the
        // values they hold when the template is run. The result is left uninitialised, and
        // Milestones initialises its copies itself.
        Scene.RegisterTemplate(MilestoneTemplate, [this](engine::Scene& s) -> engine::GameObject& {
            return BuildMilestone(s, MilestoneTemplate, nullptr).GetGameObject();
        });
    }

    // Static, so that a test can put together its own table. The timer text follows from the
    // count: 3 gives "x3".
    static game::MilestoneValues Band(int floor, int ceil, float rate, int count, std::string desc) {
        game::MilestoneValues v;
        v.FloorLimit = floor;
        v.CeilLimit = ceil;
        v.ThrowRate = rate;
        v.ThrowCount = count;
        v.LevelDesc = std::move(desc);
        v.TimerDesc = "x" + std::to_string(count);
        return v;
    }

    // A milestone at world `z` (under `parent`); not initialised.
    game::Milestone& BuildMilestone(engine::Scene& s, const std::string& name, engine::Transform* parent, float z = 0.0f) {
        auto& root = s.CreateGameObject(name, parent);
        root.GetTransform().SetPosition({0.0f, 0.0f, z});
        auto& m = root.AddComponent<game::Milestone>();
        // The luggage trigger over the belt's end.
        auto& trigger = root.AddComponent<engine::BoxCollider>();
        trigger.SetIsTrigger(true);
        trigger.SetSize({2.0f, 2.0f, 1.0f});
        // Relative to the milestone, the trigger covers x 3.2 to 5.2 and z -0.5 to 0.5, so luggage
        // sliding along x = 4.2 enters it from the front.
        trigger.SetCenter({4.2f, 0.5f, 0.0f});

        // The platform floor the thrown luggage lands on.
        auto& floor = s.CreateGameObject("Platform", &root.GetTransform());
        // The box is 1 high and centred at -0.5, which puts its top face at height 0, level with
        // the milestone's root.
        floor.GetTransform().SetLocalPosition({0.0f, -0.5f, 1.0f});
        floor.AddComponent<engine::BoxCollider>().SetSize({4.0f, 1.0f, 6.0f});

        auto& groups = s.CreateGameObject("Groups", &root.GetTransform());
        m.LuggageGroups = &groups.AddComponent<game::LuggageGroups>();
        // Two stacks side by side along z, each with room for 10 pieces. Stacked luggage becomes a
        // child of the stack's Holder.
        for (int i = 0; i < 2; ++i) {
            auto& g = s.CreateGameObject("Group" + std::to_string(i), &groups.GetTransform());
            g.GetTransform().SetLocalPosition({3.0f, 0.0f, static_cast<float>(i)});
            auto& group = g.AddComponent<game::LuggageGroup>();
            group.UpperLuggageLimit = 10;
            group.LuggageHolder = &s.CreateGameObject("Holder", &g.GetTransform()).AddComponent<game::LuggageHolder>();
        }
        for (int i = 0; i < 4; ++i) {
            auto& area = s.CreateGameObject("Area" + std::to_string(i), &root.GetTransform());
            // An inactive blocker counts as a free area. With FreeAreas at 3, Area0 to Area2 are
            // off and Area3 still blocks.
            if (i < FreeAreas) area.SetActive(false);
            m.AreaObstacles.emplace_back(&area);
        }
        m.MiniGameUIController = &s.CreateGameObject("Panel", &root.GetTransform()).AddComponent<game::MiniGameUIController>();
        auto& placeObject = s.CreateGameObject("TargetPlace", &root.GetTransform());
        auto& place = placeObject.AddComponent<game::TargetPlace>();
        // The layout for n throws goes to index n - 1 and holds n spots.
        for (int n = 1; n <= 4; ++n) {
            game::TargetObjects layout;
            for (int i = 0; i < n; ++i) {
                auto& spot = s.CreateGameObject("Spot" + std::to_string(n) + "_" + std::to_string(i), &placeObject.GetTransform());
                // The spots form one row from x = -0.7 in steps of 0.7: three stand at -0.7, 0 and
                // 0.7, and a fourth at 1.4.
                spot.GetTransform().SetLocalPosition({-0.7f + 0.7f * static_cast<float>(i), 0.0f, 1.0f});
                layout.Targets.emplace_back(&spot.GetTransform());
            }
            place.TargetObjectsList.push_back(std::move(layout));
        }
        m.TargetPlace = &place;
        m.AimPoint = &s.CreateGameObject("AimPoint", &root.GetTransform()).GetTransform();
        m.PlayerStartPos = &s.CreateGameObject("PlayerStartPos", &root.GetTransform()).GetTransform();
        auto& holder = s.CreateGameObject("CrosshairHolder", &root.GetTransform());
        m.CrosshairHolder = &holder;
        m.CrosshairBG = &s.CreateGameObject("CrosshairBG", &holder.GetTransform()).AddComponent<engine::ImageQuad>();
        m.Crosshair = &s.CreateGameObject("Crosshair", &holder.GetTransform()).AddComponent<engine::ImageQuad>();
        // Starts hidden, so a test can see Activate show the crosshair and Deactivate hide it
        // again.
        holder.SetActive(false);
        // The vector is copied but the textures are shared, so an image on a milestone can be
        // compared directly with an entry of Crosshairs.
        m.CrosshairSprites = Crosshairs;
        auto& canvas = s.CreateGameObject("Board", &root.GetTransform());
        m.MilestoneCanvas = &canvas;
        m.BarFill = &s.CreateGameObject("BarFill", &canvas.GetTransform()).AddComponent<engine::ImageQuad>();
        m.CurrLevelGUI = &Label(s, "Curr", canvas);
        m.NextLevelGUI = &Label(s, "Next", canvas);
        m.LevelDescGUI = &Label(s, "Desc", canvas);
        m.ProgressGUI = &Label(s, "Progress", canvas);
        m.TimerText = &Label(s, "Timer", canvas);
        // Hangs on the root and not on the board, so hiding the board does not cover it and its
        // own active flag has to be checked.
        m.Particle = &s.CreateGameObject("Particle", &root.GetTransform());
        m.ThrowCountImage = &s.CreateGameObject("ThrowCount", &canvas.GetTransform()).AddComponent<engine::ImageQuad>();
        return m;
    }

    // A milestone in the scene, initialised.
    game::Milestone& AddMilestone(float z = 0.0f) {
        // Built without a parent, so z is both the local and the world position.
        game::Milestone& m = BuildMilestone(Scene, "Milestone", nullptr, z);
        m.Initialize(Hub);
        return m;
    }

    // Can be dereferenced from the start, because the constructor sets the pointer.
    game::RewardManager& Rewards() { return *Hub.RewardManager; }

    // How many of the four blockers are built inactive; a change affects only milestones built
    // afterwards.
    int FreeAreas = 4;
    std::vector<std::shared_ptr<engine::Texture>> Crosshairs;

private:
    static engine::TextLabel& Label(engine::Scene& s, const char* name, engine::GameObject& parent) {
        return s.CreateGameObject(name, &parent.GetTransform()).AddComponent<engine::TextLabel>();
    }
};

} // namespace game::testing
