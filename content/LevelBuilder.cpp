/*
 * Turns checked level data into scene objects. RegisterRunnerTemplates gives the scene one named
 * recipe per level, and each recipe runs BuildLevelLayout when the scene makes an instance.
 * AddLevelSlots then creates the inactive slots, which hold template names, not layouts, so the
 * names must be registered under exactly the strings passed to it. The position in the list ties
 * data, template and slot together: entry 0 becomes template "Level_01" and slot "Level 1".
 */
#include "content/LevelBuilder.h"

#include <cstdio>

#include "content/prefabs/ConveyorBeltPrefab.h"
#include "content/prefabs/LevelEndPrefab.h"
#include "content/prefabs/MilestonePrefab.h"
#include "content/prefabs/PlayerPrefab.h"
#include "content/prefabs/TicketPrefab.h"
#include "content/prefabs/TrackPiecesPrefab.h"
#include "content/prefabs/TrackPrefab.h"
#include "engine/core/Scene.h"
#include "game/core/GameManager.h"
#include "game/levelend/LevelEnd.h"
#include "game/runner/ConveyorBelt.h"
#include "game/runner/FinishLine.h"
#include "game/runner/Milestones.h"
#include "game/runner/Level.h"
#include "game/runner/LevelManager.h"
#include "game/runner/LevelPrefab.h"
#include "game/runner/Player.h"

namespace content {

std::string LevelTemplateName(int slotIndex) {
    char name[32];
    // The number is padded to at least two digits and grows beyond that: index 8 gives "Level_09",
    // index 9 "Level_10", index 99 "Level_100".
    std::snprintf(name, sizeof name, "Level_%02d", slotIndex + 1);
    return name;
}

engine::GameObject& BuildLevelLayout(engine::Scene& scene, const LevelData& level, const RunnerData& runner) {
    engine::GameObject& root = scene.CreateGameObject("LevelPrefab");
    auto& layout = root.AddComponent<game::LevelPrefab>();
    engine::Transform& t = root.GetTransform();

    BuildTrack(scene, level.Track, &t);
    engine::GameObject& player = BuildPlayer(scene, level.Player, runner.Ticket, &t);
    layout.Player = player.GetComponent<game::Player>();
    BuildTrackPieces(scene, level, t, layout);

    // The belt, the milestone placeholders (replaced by drawn templates at set-up) and
    // the level end.
    if (level.Belt)
        layout.ConveyorBelt = BuildConveyorBelt(scene, level.Belt->FromZ, level.Belt->ToZ, level.Belt->Speed, &t)
                                  .GetComponent<game::ConveyorBelt>();
    // A level with no milestones gets no container object, and the layout's Milestones reference
    // is left as it was constructed. The placeholders are added in file order, which
    // ReadMilestones keeps ascending in Z.
    if (!level.Milestones.empty()) {
        engine::GameObject& container = scene.CreateGameObject("Milestones", &t);
        layout.Milestones = &container.AddComponent<game::Milestones>();
        for (const LevelMilestoneData& m : level.Milestones) BuildMilestonePlaceholder(scene, m.Z, &container.GetTransform());
    }
    if (level.LevelEnd)
        if (engine::GameObject* end = PlaceLevelEnd(scene, level.LevelEnd->CostList, level.LevelEnd->Z, &t))
            layout.LevelEnd = end->GetComponent<game::LevelEnd>();

    if (level.FinishLine) {
        engine::GameObject& line = BuildFinishLine(scene, *level.FinishLine, level.Track, &t);
        // No container of the layout initialises a finish line: the builder that places it does.
        if (auto* hub = scene.FindObjectOfType<game::GameManager>(true))
            line.GetComponent<game::FinishLine>()->Initialize(*hub);
    }
    return root;
}

std::vector<std::string> RegisterRunnerTemplates(engine::Scene& scene, const LevelSet& levels) {
    RegisterTicketTemplate(scene, levels.Runner.Ticket);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < levels.Levels.size(); ++i) {
        std::string name = LevelTemplateName(static_cast<int>(i));
        // The recipe captures copies of the level and the runner data. It can run long after this
        // call, when the LevelSet passed in may already be gone, so a captured reference would
        // dangle.
        scene.RegisterTemplate(name, [level = levels.Levels[i], runner = levels.Runner](engine::Scene& s)
                                         -> engine::GameObject& { return BuildLevelLayout(s, level, runner); });
        names.push_back(std::move(name));
    }
    return names;
}

void AddLevelSlots(game::LevelManager& levelManager, const std::vector<std::string>& layoutTemplates) {
    engine::Scene& scene = levelManager.GetScene();
    for (std::size_t i = 0; i < layoutTemplates.size(); ++i) {
        engine::GameObject& slot =
            scene.CreateGameObject("Level " + std::to_string(i + 1), &levelManager.GetTransform());
        auto& level = slot.AddComponent<game::Level>();
        // The slot stores the template's name, so adding slots builds no layout here.
        level.LevelPrefab = layoutTemplates[i];
        slot.SetActive(false);
        levelManager.Levels.push_back(&level);
    }
}

} // namespace content
