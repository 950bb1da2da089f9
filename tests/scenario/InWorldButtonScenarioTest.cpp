// The airport's in-world buttons in the whole game: a finger pans the idle camera up the
// hall to the gates with drags, which press nothing, then taps the first plane's upgrade
// button where it shows on the screen.
#include "GameScenario.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TextLabel.h"
#include "engine/render/VirtualCamera.h"
#include "game/airport/Area.h"
#include "game/airport/AreaManager.h"
#include "game/airport/InWorldButtonInput.h"
#include "game/airport/Plane.h"
#include "game/airport/PlaneUpgradeButton.h"
#include "game/airport/TicketUnit.h"
#include "game/camera/CameraManager.h"

namespace scenario {
namespace {

class InWorldButtonScenario : public GameScenario {
protected:
    game::Plane& FirstPlane() {
        game::Area* gates = Hub().AreaManager->GetAreaByType(game::AreaType::Ticket);
        return *static_cast<game::TicketUnit&>(*gates->UnitList.front()).Plane;
    }
    game::PlaneUpgradeButton& FirstButton() { return *FirstPlane().UpgradeButton; }
    game::InWorldButtonInput& Presses() { return *Scene->FindObjectOfType<game::InWorldButtonInput>(); }
    engine::Transform& IdleCamera() { return Hub().CameraManager->IdleCamera->GetTransform(); }

    // A drag from `from` to `to` over `frames` frames, released at `to`.
    void Drag(glm::vec2 from, glm::vec2 to, int frames) {
        FingerDown(from);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            FingerTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            Frame();
        }
        FingerUp();
        Frame();
    }
};

TEST_F(InWorldButtonScenario, DragsPanToTheGatesAndATapOnAPlanesButtonBuysItsNextLevel) {
    Build(game::GameMode::Idle);
    Play();
    ASSERT_EQ(Players().CurrentGameMode, game::GameMode::Idle);
    Players().CoinCountUpdated(1000.0f);

    // Downward drags carry the camera up the hall, however they end; none presses.
    const float startZ = IdleCamera().Position().z;
    for (int i = 0; i < 6 && IdleCamera().Position().z < 39.0f; ++i) Drag({270.0f, 860.0f}, {270.0f, 100.0f}, 40);
    EXPECT_GT(IdleCamera().Position().z, startZ + 40.0f);
    EXPECT_EQ(Presses().ButtonPresses(), 0);
    EXPECT_EQ(FirstPlane().Level, 0);
    Frames(120); // the main camera settles on the idle camera

    engine::Camera* camera = engine::Camera::Main(*Scene);
    ASSERT_NE(camera, nullptr);
    const glm::vec3 at = camera->WorldToScreenPoint(FirstButton().PressPoint());
    ASSERT_GT(at.z, 0.0f);
    ASSERT_TRUE(at.x > 0.0f && at.x < 540.0f && at.y > 0.0f && at.y < 960.0f) << at.x << ", " << at.y;
    ASSERT_TRUE(FirstButton().IsPressable());
    EXPECT_EQ(FirstButton().ValueText->Text, "$100");
    EXPECT_EQ(FirstButton().LevelText->Text, "Lv.1");

    const glm::vec3 cameraBefore = IdleCamera().Position();
    const float coinsBefore = Players().GetTotalCoinCount();
    Tap(glm::vec2(at));
    EXPECT_EQ(Presses().ButtonPresses(), 1);
    EXPECT_EQ(Presses().PlaneUpgradesBought(), 1);
    EXPECT_EQ(FirstPlane().Level, 1);
    // The price, give or take what the working airport pays in the two frames of the tap.
    EXPECT_NEAR(Players().GetTotalCoinCount(), coinsBefore - 100.0f, 3.0f);
    EXPECT_EQ(FirstButton().ValueText->Text, "$250");
    EXPECT_EQ(FirstButton().LevelText->Text, "Lv.2");
    EXPECT_EQ(FirstPlane().FlightTime(), 25);
    EXPECT_NEAR(glm::distance(IdleCamera().Position(), cameraBefore), 0.0f, 1e-4f) << "a tap does not pan";
}

} // namespace
} // namespace scenario
