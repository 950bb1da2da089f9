#pragma once
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "game/airport/InWorldButtonInput.h"
#include "game/airport/PlaneUpgradeButton.h"
#include "game/airport/UnlockButton.h"
#include "game/runner/InputManager.h"
#include "tests/game/airport/passengers/PassengerScene.h"

namespace game::testing {

// The game's full-screen touch surface as the HUD is one: a press on free screen space
// goes to the input manager while it takes gameplay input (as the main menu's, always
// with EveryPress), every release goes to it.
class TouchSurface : public engine::Graphic, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
public:
    engine::Ref<game::InputManager> Input;
    bool EveryPress = false;

    void Draw(engine::UIDrawList& /*list*/, float /*alpha*/) override {}
    void OnPointerDown(engine::PointerEventData& d) override {
        if (Input && (EveryPress || Input->Interactable)) Input->Touched(d.PressPosition, d.PointerId);
    }
    void OnPointerUp(engine::PointerEventData& d) override {
        if (Input) Input->TouchEnd(d.Position, d.PointerId, d.Canceled);
    }
};

// The passenger scene with the pointer of the game: the input manager (taking gameplay
// input), a full-screen touch surface on a canvas (a drag threshold of 5 pixels on the
// 540 x 960 screen), a main camera looking down at the gate, the in-world button input,
// and two buttons on the button layer beside the gate: the plane's upgrade button (the
// plane sells two levels, for 100 and 250, and flies 30, 20 and 10 s at levels 0 to 2)
// and an unlock button bound to a second, purchasable x-ray lane.
class ButtonPressScene : public PassengerScene {
public:
    ButtonPressScene() {
        engine::Input::Reset();
        engine::Screen::Reset();
        Hub.InputManager = &Scene.CreateGameObject("InputManager", &Hub.GetTransform()).AddComponent<game::InputManager>();

        auto& canvas = Scene.CreateGameObject("Canvas");
        canvas.AddComponent<engine::Canvas>();
        auto& surfaceObject = Scene.CreateGameObject("Surface", &canvas.GetTransform());
        auto& rect = surfaceObject.AddComponent<engine::RectTransform>();
        rect.AnchorMin = glm::vec2(0.0f);
        rect.AnchorMax = glm::vec2(1.0f);
        rect.SizeDelta = glm::vec2(0.0f);
        Surface = &surfaceObject.AddComponent<TouchSurface>();
        Surface->Input = Hub.InputManager;
        Scene.GetSystem<engine::EventSystem>();

        auto& cameraObject = Scene.CreateGameObject("Main Camera");
        cameraObject.Tag = engine::Camera::MainCameraTag;
        cameraObject.GetTransform().SetPosition({0.0f, 11.0f, 11.0f});
        cameraObject.GetTransform().LookAt({0.0f, 1.5f, 21.0f});
        Camera = &cameraObject.AddComponent<engine::Camera>();

        Plane->UpgradePrices = {100.0f, 250.0f};
        Plane->CooldownList = {30, 20, 10};
        Button = &AddButton<game::PlaneUpgradeButton>("PlaneUpgradeButton", {3.0f, 1.5f, 21.0f});
        Button->ActiveMaterial = Active;
        Button->DeactiveMaterial = Inactive;
        Button->ValueText = &Scene.CreateGameObject("Price").AddComponent<engine::TextLabel>();
        Button->LevelText = &Scene.CreateGameObject("Level").AddComponent<engine::TextLabel>();
        Plane->UpgradeButton = Button;

        SecondLane = &AddUnit<game::XrayUnit>(*Xray, 1, UnitState::PartiallyUnlocked, 0, 5.0f);
        Unlock = &AddButton<game::UnlockButton>("UnlockButton", {-3.0f, 1.5f, 21.0f});
        Unlock->SetParent(*SecondLane);

        Presses = &Scene.CreateGameObject("IdleCameraMovement").AddComponent<game::InWorldButtonInput>();
    }
    ~ButtonPressScene() {
        engine::Input::Reset();
        engine::Screen::Reset();
    }

    // Start-up; the game takes the finger and a first frame lays the surface out.
    void StartWithInput() {
        StartAirport();
        Hub.InputManager->Interactable = true;
        Frame();
    }

    void Frame() {
        engine::Input::BeginFrame();
        Scene.RunFrame();
    }
    // Where a world point shows on the screen.
    glm::vec2 OnScreen(const glm::vec3& world) const { return glm::vec2(Camera->WorldToScreenPoint(world)); }
    glm::vec2 ButtonOnScreen() const { return OnScreen(Button->PressPoint()); }

    // A finger goes down at `from`, moves through `path` one point a frame, and lifts
    // where it last was.
    void Press(const glm::vec2& from, const std::vector<glm::vec2>& path = {}) {
        ++mFinger;
        engine::Input::FeedTouch(mFinger, engine::TouchAction::Down, from);
        Frame();
        glm::vec2 at = from;
        for (const glm::vec2& p : path) {
            at = p;
            engine::Input::FeedTouch(mFinger, engine::TouchAction::Move, p);
            Frame();
        }
        engine::Input::FeedTouch(mFinger, engine::TouchAction::Up, at);
        Frame();
        Frame();
    }
    void Tap(const glm::vec2& at) { Press(at); }
    // A click of the left mouse button, the way a desktop window reports it.
    void Click(const glm::vec2& at) {
        engine::Input::SetMousePresent(true);
        engine::Input::FeedMouseMotion(at);
        engine::Input::FeedMouseButton(0, true, at);
        Frame();
        engine::Input::FeedMouseButton(0, false, at);
        Frame();
        Frame();
    }

    engine::Camera* Camera = nullptr;
    TouchSurface* Surface = nullptr;
    game::PlaneUpgradeButton* Button = nullptr;
    game::XrayUnit* SecondLane = nullptr;
    game::UnlockButton* Unlock = nullptr;
    game::InWorldButtonInput* Presses = nullptr;
    std::shared_ptr<engine::Material> Active = engine::Material::Create("Active");
    std::shared_ptr<engine::Material> Inactive = engine::Material::Create("Inactive");

private:
    // A button face of 2 x 1 m standing at `at`, on the button layer.
    template <class B>
    B& AddButton(const char* name, const glm::vec3& at) {
        auto& go = Scene.CreateGameObject(name);
        go.GetTransform().SetPosition(at);
        go.Layer = engine::Layers::Buttons;
        auto& collider = go.AddComponent<engine::BoxCollider>();
        collider.SetSize({2.0f, 1.0f, 0.2f});
        collider.SetIsTrigger(true);
        go.AddComponent<engine::MeshRenderer>(nullptr, engine::Material::Create("Unset"));
        return go.AddComponent<B>();
    }

    std::int64_t mFinger = 0;
};

} // namespace game::testing
