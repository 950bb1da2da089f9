#pragma once
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace uitest {

// The smallest thing the event system can hit: a rectangle that draws nothing.
class TestGraphic : public engine::Graphic {
public:
    void Draw(engine::UIDrawList& /*list*/, float /*alpha*/) override {}
};

struct Placement {
    glm::vec2 AnchorMin{0.5f};
    glm::vec2 AnchorMax{0.5f};
    glm::vec2 Pivot{0.5f};
    glm::vec2 Position{0.0f};
    glm::vec2 Size{100.0f};
};

// A scene with one canvas on the default 540 x 960 screen (scale 0.5 of the 1080 x 1920
// layout), clocks, pointer and screen reset; fixed 1/60 s frames.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() {
        engine::Time::Reset();
        engine::Time::SetFixedStep(true);
        engine::Input::Reset();
        engine::Screen::Reset();
        CanvasObject = &scene.CreateGameObject("Canvas");
        MainCanvas = &CanvasObject->AddComponent<engine::Canvas>();
    }
    ~UiFixture() override {
        engine::Input::Reset();
        engine::Screen::Reset();
        engine::Time::Reset();
    }

    engine::RectTransform& Element(const char* name, const Placement& p, engine::GameObject* parent = nullptr) {
        engine::GameObject& go = scene.CreateGameObject(name, &(parent ? parent : CanvasObject)->GetTransform());
        auto& rt = go.AddComponent<engine::RectTransform>();
        rt.AnchorMin = p.AnchorMin;
        rt.AnchorMax = p.AnchorMax;
        rt.Pivot = p.Pivot;
        rt.AnchoredPosition = p.Position;
        rt.SizeDelta = p.Size;
        return rt;
    }
    // An element with a graphic (a raycast target) on it.
    TestGraphic& Box(const char* name, const Placement& p, engine::GameObject* parent = nullptr) {
        return Element(name, p, parent).GetGameObject().AddComponent<TestGraphic>();
    }

    // Canvas units to screen pixels on the default screen.
    static glm::vec2 Px(const glm::vec2& canvas) { return canvas * 0.5f; }

    engine::Scene scene;
    engine::GameObject* CanvasObject = nullptr;
    engine::Canvas* MainCanvas = nullptr;
};

} // namespace uitest
