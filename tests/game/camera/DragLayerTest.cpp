#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/camera/CameraMovement.h"
#include "game/levelend/DragDropController.h"
#include "game/levelend/DragObject.h"
#include "game/levelend/DragSlotController.h"
#include "tests/game/camera/CameraScene.h"

namespace game {
namespace {

using testing::CameraScene;

// The idle camera's drag layer over a small scene: the main camera high above the
// ground looking straight down, a ground collider, a draggable box and a slot.
class DragLayerTest : public ::testing::Test {
protected:
    DragLayerTest() {
        engine::Transform& cam = mGame.MainCamera->GetTransform();
        cam.SetPosition({0, 20, 0});
        cam.SetEulerAngles({90, 0, 0});
        mGame.MainCamera->GetGameObject().GetComponent<engine::CameraBrain>()->SetEnabled(false);
        auto& ground = mGame.Scene.CreateGameObject("Ground");
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>().SetSize({100, 1, 100});
        auto& box = mGame.Scene.CreateGameObject("Box");
        box.GetTransform().SetPosition({0, 1, 0});
        box.AddComponent<engine::BoxCollider>();
        Box = &box.AddComponent<DragObject>();
        auto& slot = mGame.Scene.CreateGameObject("Slot");
        slot.GetTransform().SetPosition({5, 0.2f, 0});
        slot.AddComponent<engine::BoxCollider>().SetSize({2, 0.4f, 2});
        Slot = &slot.AddComponent<DragSlotController>();
        mSubs += Slot->OnObjectSetted.Subscribe([this] { ++Setted; });
        mSubs += Box->OnMoveComplete.Subscribe([this] { ++Completed; });

        auto& layer = mGame.Scene.CreateGameObject("IdleCameraMovement");
        Drag = &layer.AddComponent<DragDropController>();
        Movement = &layer.AddComponent<CameraMovement>();
        Movement->MoveTargetObject = &mGame.IdleCamera->GetTransform();
        Movement->Clamps = {-11.0f, 40.0f};
        mSubs += Drag->OnFreeInput.Subscribe([this](glm::vec3 p) { FreeInputs.push_back(p); });
    }

    // Screen pixel above a world point on the ground.
    glm::vec3 Above(float x, float z) { return mGame.MainCamera->WorldToScreenPoint({x, 0, z}) * glm::vec3(1, 1, 0); }
    void Down(glm::vec3 p) { mGame.Input->OnTouchStart.Raise(p); }
    void Move(glm::vec3 p) {
        mGame.Input->OnTouchMove.Raise(p);
        mGame.Frames(1);
    }
    void Up(glm::vec3 p) { mGame.Input->OnTouchEnd.Raise(p); }
    engine::Collider* BoxCollider() { return Box->GetGameObject().GetComponent<engine::Collider>(); }

    CameraScene mGame;
    DragObject* Box = nullptr;
    DragSlotController* Slot = nullptr;
    DragDropController* Drag = nullptr;
    CameraMovement* Movement = nullptr;
    std::vector<glm::vec3> FreeInputs;
    int Setted = 0;
    int Completed = 0;
    engine::Subscriptions mSubs;
};

TEST_F(DragLayerTest, TouchesOnGroundAreFreeInputAndOnNothingAreIgnored) {
    const glm::vec3 ground = Above(-3, 2);
    Down(ground);
    ASSERT_EQ(FreeInputs.size(), 1u);
    EXPECT_EQ(FreeInputs[0], ground);
    EXPECT_EQ(Movement->LastPose(), ground) << "the pan starts there";
    Up(ground);

    mGame.MainCamera->GetTransform().SetEulerAngles({-90, 0, 0}); // looking at the empty sky
    Down(ground + glm::vec3(10, 0, 0));
    EXPECT_EQ(FreeInputs.size(), 1u) << "a ray that hits nothing raises nothing";
    EXPECT_EQ(Movement->LastPose(), ground);
}

TEST_F(DragLayerTest, ACarriedBoxFollowsTheFingerAtItsHeightAndSettlesIntoTheSlot) {
    Down(Above(0, 0));
    EXPECT_TRUE(FreeInputs.empty()) << "a pick, not free input";
    EXPECT_FALSE(BoxCollider()->Enabled()) << "off while carried";
    EXPECT_EQ(mGame.Haptics.Count(engine::HapticTypes::LightImpact), 1);
    Move(Above(2, 3));
    for (int i = 0; i < 10; ++i) Move(Above(5, 0)); // the finger rests
    // Carried at its distance from the camera along the finger's ray: with the finger at
    // rest the box comes to rest on that point, close to the finger's spot on the ground.
    const glm::vec3 at = Box->GetTransform().Position();
    const glm::vec3 onRay =
        Drag->GetRay().GetPoint(glm::distance(mGame.MainCamera->GetTransform().Position(), at));
    EXPECT_NEAR(at.x, onRay.x, 0.01f);
    EXPECT_NEAR(at.z, onRay.z, 0.01f);
    EXPECT_NEAR(at.x, 4.8f, 0.1f);
    EXPECT_NEAR(at.z, 0.0f, 0.01f);
    EXPECT_FLOAT_EQ(Box->GetTransform().Position().y, 1.0f) << "keeps its height";

    Up(Above(5, 0));
    mGame.Frames(1);
    EXPECT_EQ(Setted, 1);
    EXPECT_EQ(Slot->CurrentObject(), Box);
    EXPECT_EQ(mGame.Haptics.Count(engine::HapticTypes::LightImpact), 2);
    mGame.Frames(mGame.FramesOf(0.5f) + 1);
    EXPECT_NEAR(glm::distance(Box->GetTransform().Position(), glm::vec3(5, 0.2f, 0)), 0.0f, 1e-3f);
    EXPECT_TRUE(BoxCollider()->Enabled());
    EXPECT_EQ(Completed, 1);

    // Off the slot and onto bare ground: back to the slot.
    Down(Above(5, 0));
    Move(Above(-4, -4));
    Up(Above(-4, -4));
    mGame.Frames(mGame.FramesOf(0.5f) + 2);
    EXPECT_NEAR(glm::distance(Box->GetTransform().Position(), glm::vec3(5, 0.2f, 0)), 0.0f, 1e-3f);
    EXPECT_EQ(Completed, 2);
}

TEST_F(DragLayerTest, AClickObjectOnlyLosesItsColliderAndAMutedPlayerFeelsNothing) {
    Box->isClick = true;
    mGame.Settings.SetInt("VibrationState", 0);
    mGame.Vibrations->Initialize(*mGame.Hub); // the switch as a launch reads it
    Down(Above(0, 0));
    Move(Above(3, 3));
    EXPECT_FALSE(BoxCollider()->Enabled());
    EXPECT_EQ(Box->GetTransform().Position(), glm::vec3(0, 1, 0)) << "never carried";
    Box->isClick = false;
    Up(Above(3, 3));
    Box->GetGameObject().GetComponent<engine::Collider>()->SetEnabled(true);
    Down(Above(0, 0));
    Up(Above(0, 0));
    mGame.Frames(2);
    EXPECT_EQ(mGame.Haptics.Count(engine::HapticTypes::LightImpact), 0) << "vibration switched off";
}

struct PanCase {
    const char* Name;
    glm::vec3 Start;      // idle camera position
    glm::vec2 FingerMove; // pixels
    glm::vec2 ExpectedXZ;
};

class IdlePanTest : public DragLayerTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(IdlePanTest, ThePanMovesAgainstTheFingerWithinItsClamps) {
    const PanCase& c = GetParam();
    engine::Transform& idle = mGame.IdleCamera->GetTransform();
    mGame.Frames(1); // a frame has passed: the pan scales with the frame time
    idle.SetPosition(c.Start);
    const glm::vec3 from = Above(-3, 2);
    Down(from);
    mGame.Input->OnTouchMove.Raise(from + glm::vec3(c.FingerMove, 0));
    EXPECT_NEAR(idle.Position().x, c.ExpectedXZ.x, 1e-3f);
    EXPECT_NEAR(idle.Position().z, c.ExpectedXZ.y, 1e-3f);
}

// One frame (1/60 s) at SwipeSpeed 1: 60 pixels move one unit.
INSTANTIATE_TEST_SUITE_P(Cases, IdlePanTest,
    ::testing::Values(PanCase{"RightLowersX", {-660, 17.4f, 0}, {60, 0}, {-661, 0}},
        PanCase{"UpLowersZ", {-660, 17.4f, 0}, {0, 120}, {-660, -2}},
        PanCase{"XStopsAtMinus655", {-656, 17.4f, 0}, {-600, 0}, {-655, 0}},
        PanCase{"XStopsAtMinus664", {-663, 17.4f, 0}, {600, 0}, {-664, 0}},
        PanCase{"ZStopsAtTheUpperClamp", {-660, 17.4f, 39}, {0, -600}, {-660, 40}},
        PanCase{"ZStopsAtTheLowerClamp", {-660, 17.4f, -10}, {0, 600}, {-660, -11}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(DragLayerTest, RunnerModeIgnoresThePanAndTheHeightRisesWithDepth) {
    engine::Transform& idle = mGame.IdleCamera->GetTransform();
    idle.SetPosition({-660, 17.4f, 0});
    mGame.Players->CurrentGameMode = GameMode::Runner;
    const glm::vec3 from = Above(-3, 2);
    Down(from);
    mGame.Input->OnTouchMove.Raise(from + glm::vec3(300, 300, 0));
    EXPECT_EQ(idle.Position(), glm::vec3(-660, 17.4f, 0));

    Movement->minYPos = 18.0f;
    Movement->maxYPos = 22.0f;
    EXPECT_FLOAT_EQ(Movement->TargetHeight(-11.0f), 18.0f);
    EXPECT_FLOAT_EQ(Movement->TargetHeight(40.0f), 22.0f);
    EXPECT_FLOAT_EQ(Movement->TargetHeight(100.0f), 22.0f) << "beyond the clamps: the top height";
    idle.SetPosition({-660, 10, 40});
    mGame.Frames(120);
    EXPECT_NEAR(idle.Position().y, 22.0f, 1e-3f);
    EXPECT_EQ(idle.Position().z, 40.0f) << "only the height eases";
}

} // namespace
} // namespace game

namespace game {
namespace {

// Without a touch start (the swipe mechanic never raises one), each pan still measures
// from its own press: a second drag far from where the first ended moves the camera by
// its own travel only.
TEST_F(DragLayerTest, EveryPanStartsAtItsOwnPressWithoutATouchStart) {
    mGame.Players->CurrentGameMode = GameMode::Idle;
    const auto drag = [&](glm::vec2 from, glm::vec2 to) {
        engine::Input::FeedTouch(1, engine::TouchAction::Down, from);
        engine::Input::BeginFrame();
        mGame.Input->Touched(from);
        mGame.Frames(1);
        engine::Input::FeedTouch(1, engine::TouchAction::Move, to);
        engine::Input::BeginFrame();
        mGame.Frames(1);
        engine::Input::FeedTouch(1, engine::TouchAction::Up, to);
        engine::Input::BeginFrame();
        mGame.Input->TouchEnd(to);
    };
    engine::Transform& camera = mGame.IdleCamera->GetTransform();
    drag({100, 340}, {100, 300});
    const float afterFirst = camera.Position().z;
    drag({400, 840}, {400, 800}); // starts far from where the first one ended
    const float secondStep = camera.Position().z - afterFirst;
    EXPECT_NEAR(secondStep, afterFirst - CameraManager::IdleCameraHome.z, 1e-3f)
        << "the same 40 px drag moves the camera the same way, wherever it starts";
}

} // namespace
} // namespace game
