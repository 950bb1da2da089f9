#pragma once
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/runner/LevelManager.h"
#include "game/tutorial/TutorialPanel.h"
#include "tests/game/ui/UiScene.h"

namespace game::testing {

// The screens with the tutorial in its slot: a darkening image on the panel, three
// cards and the play button. A level manager that is never initialised stands for the
// player's level (SetLevel).
class TutorialScene : public UiScene {
public:
    TutorialScene() : UiScene(GameMechanics::Tap) {
        Tutorial = &Panel<game::TutorialPanel>("Tutorial", Canvas->GetGameObject());
        engine::GameObject& panel = Tutorial->GetGameObject();
        Dark = &panel.AddComponent<engine::Image>();
        Dark->Color = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        for (const char* name : {"Step1", "Step2", "Step3"})
            Tutorial->Steps.emplace_back(Piece(name, panel, {900.0f, 560.0f}).GetComponent<engine::RectTransform>());
        Tutorial->ButtonPlay = &Button("ButtonPlay", panel, {0.0f, 0.0f});
        Ui().UIPanels[static_cast<std::size_t>(Panels::Tutorial)] = Tutorial;
        Levels = &Scene.CreateGameObject("LevelManager").AddComponent<game::LevelManager>();
    }

    // The player's level as the level manager reports it (wired after start-up, so the
    // level manager builds nothing).
    void SetLevel(int level) {
        Levels->CurrentLevelNumber = level;
        Hub.LevelManager = Levels;
    }

    float StepY(std::size_t i) const { return Tutorial->Steps[i]->AnchoredPosition.y; }
    float ButtonY() const { return Tutorial->ButtonPlay->GetComponent<engine::RectTransform>()->AnchoredPosition.y; }
    float DarkAlpha() const { return Dark->Color.a; }

    game::TutorialPanel* Tutorial = nullptr;
    engine::Image* Dark = nullptr;
    game::LevelManager* Levels = nullptr;
};

} // namespace game::testing
