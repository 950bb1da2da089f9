/*
 * Follows confetti from the choice of a template to the removal of its copies. The fixture builds
 * the hub, the manager and its spawn points; each test then sets its options, calls Start and
 * drives the hub's LevelCompleted and ResetToMainMenu, since the manager reacts to the hub and is
 * not told directly to burst. Results are read from SpawnedConfetti, BurstCount and the scene
 * tree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/core/GameManager.h"
#include "game/feedback/Confetti.h"
#include "tests/CaseName.h"

namespace game::testing {
namespace {

// A hub with the confetti manager, three spawn points and a template per family and
// colour that builds an empty object named after itself.
class ConfettiTest : public ::testing::Test {
protected:
    void SetUp() override {
        hub = &scene.CreateGameObject("GameManager").AddComponent<game::GameManager>();
        confetti = &scene.CreateGameObject("Confetti", &hub->GetTransform()).AddComponent<game::Confetti>();
        hub->Confetti = confetti;
        // The two arrays are paired by index, so their order must match: f picks both the family's
        // name and the list that receives its templates.
        const char* families[] = {"Directional", "Explosion", "Fountain"};
        std::vector<std::string>* lists[] = {&confetti->Directional, &confetti->Explosion, &confetti->Fountain};
        for (int f = 0; f < 3; ++f) {
            for (int c = 0; c < 6; ++c) {
                const std::string name = std::string(families[f]) + std::to_string(c);
                // The name is captured by value because the template is built long after this
                // loop's string is gone. Family 2 with colour 3, for example, registers Fountain3.
                scene.RegisterTemplate(name, [name](engine::Scene& s) -> engine::GameObject& {
                    engine::GameObject& go = s.CreateGameObject(name);
                    go.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
                    return go;
                });
                lists[f]->push_back(name);
            }
        }
        for (float x : {-3.0f, 0.0f, 3.0f}) {
            engine::GameObject& point = scene.CreateGameObject("SpawnPoint");
            // The points sit away from the origin, so a copy placed in world space instead of
            // under its point would miss the expected (x, 6, 20).
            point.GetTransform().SetPosition({x, 5.0f, 20.0f});
            confetti->SpawnPointList.emplace_back(&point);
        }
    }

    // Kept apart from SetUp so that a test can change the manager's options before start-up reads
    // them.
    void Start() { hub->Startup(); }

    engine::Scene scene;
    game::GameManager* hub = nullptr;
    game::Confetti* confetti = nullptr;
};

// One choice and the template it must lead to. The digit in the expected name is the colour's
// position in the family's list: Green 0, Purple 3, Romantic 5.
struct ChoiceCase {
    ConfettiTypes Type;
    ConfettiColors Color;
    const char* Template;
};

class ConfettiChoiceTest : public ConfettiTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ConfettiChoiceTest, TheFamilyAndColourPickTheTemplate) {
    confetti->ConfettiType = GetParam().Type;
    confetti->ConfettiColor = GetParam().Color;
    Start();
    EXPECT_EQ(confetti->GetSelectedConfetti(), GetParam().Template);
}

// The template also names the test case, so each row needs a different one; GoogleTest rejects
// duplicate names within a suite.
INSTANTIATE_TEST_SUITE_P(Choices, ConfettiChoiceTest,
    ::testing::Values(ChoiceCase{ConfettiTypes::Fountain, ConfettiColors::Purple, "Fountain3"},
        ChoiceCase{ConfettiTypes::Directional, ConfettiColors::Green, "Directional0"},
        ChoiceCase{ConfettiTypes::Explosion, ConfettiColors::Romantic, "Explosion5"}),
    [](const auto& info) { return std::string(info.param.Template); });

TEST_F(ConfettiTest, ACompletedLevelPlacesACopyUnderEverySpawnPointAndTheMenuRemovesThem) {
    confetti->ConfettiType = ConfettiTypes::Fountain;
    confetti->ConfettiColor = ConfettiColors::Purple;
    Start();
    hub->LevelCompleted();

    const std::vector<engine::GameObject*> copies = confetti->SpawnedConfetti();
    ASSERT_EQ(copies.size(), 3u);
    for (std::size_t i = 0; i < copies.size(); ++i) {
        EXPECT_EQ(copies[i]->Name(), "Fountain3");
        EXPECT_EQ(copies[i]->GetTransform().Parent(), &confetti->SpawnPointList[i]->GetTransform());
        // Placed relative to its spawn point.
        const glm::vec3 expected = confetti->SpawnPointList[i]->GetTransform().Position() + glm::vec3(0.0f, 1.0f, 0.0f);
        EXPECT_NEAR(glm::distance(copies[i]->GetTransform().Position(), expected), 0.0f, 1e-4f);
    }
    EXPECT_EQ(confetti->BurstCount(), 1);

    // Refs are taken while the copies are alive because they turn false once their object is
    // destroyed, whereas the raw pointers would be left dangling. The frame after the reset lets
    // the destruction take effect before the check.
    std::vector<engine::Ref<engine::GameObject>> placed(copies.begin(), copies.end());
    hub->ResetToMainMenu();
    scene.RunFrames(1);
    EXPECT_TRUE(confetti->SpawnedConfetti().empty());
    for (const auto& copy : placed) EXPECT_FALSE(copy) << "destroyed with the return to the menu";
    for (const auto& point : confetti->SpawnPointList) EXPECT_TRUE(point) << "the spawn points stay";
}

TEST_F(ConfettiTest, ASecondCompletionReplacesTheCopiesInsteadOfAddingToThem) {
    Start();
    hub->LevelCompleted();
    std::vector<engine::GameObject*> first = confetti->SpawnedConfetti();
    std::vector<engine::Ref<engine::GameObject>> placed(first.begin(), first.end());
    hub->LevelCompleted();
    scene.RunFrames(1);
    // Three and not six: the second burst removes the first one's copies, though BurstCount goes
    // on counting both.
    EXPECT_EQ(confetti->SpawnedConfetti().size(), 3u);
    for (const auto& copy : placed) EXPECT_FALSE(copy);
    EXPECT_EQ(confetti->BurstCount(), 2);
}

TEST_F(ConfettiTest, WithConfettiOffNothingIsPlacedOrRemoved) {
    confetti->UseConfetti = false;
    Start();
    // A foreign child under a spawn point serves two checks: the count of 1 shows that no copy
    // joined it, and its survival after the reset shows that the cleanup left it alone.
    engine::GameObject& other = scene.CreateGameObject("Other", &confetti->SpawnPointList[0]->GetTransform());
    hub->LevelCompleted();
    EXPECT_TRUE(confetti->SpawnedConfetti().empty());
    EXPECT_EQ(confetti->SpawnPointList[0]->GetTransform().ChildCount(), 1);
    hub->ResetToMainMenu();
    scene.RunFrames(1);
    EXPECT_TRUE(engine::Ref<engine::GameObject>(&other));
    EXPECT_EQ(confetti->BurstCount(), 0);
}

TEST_F(ConfettiTest, AColourMissingFromTheFamilyPlacesNothing) {
    // Only Fountain0 and Fountain1 remain, so Purple at index 3 lies past the end. The choice must
    // then be an empty name and the completed level must place nothing.
    confetti->Fountain.resize(2);
    confetti->ConfettiType = ConfettiTypes::Fountain;
    confetti->ConfettiColor = ConfettiColors::Purple;
    Start();
    EXPECT_EQ(confetti->GetSelectedConfetti(), "");
    hub->LevelCompleted();
    EXPECT_TRUE(confetti->SpawnedConfetti().empty());
}

} // namespace
} // namespace game::testing
