#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/CustomBehaviour.h"

namespace engine {
class MeshRenderer;
class TextLabel;
} // namespace engine

namespace game {

class LevelEnd;
class LevelEndStand;

// One numbered step of the level end: its stands (all with the step's ticket limit),
// its tinted floor and the labels that show its multiplier. The step counts as passed as
// soon as any of its stands sinks.
class LevelEndStep : public CustomBehaviour {
public:
    engine::Ref<game::LevelEnd> LevelEnd;
    std::vector<engine::Ref<game::LevelEndStand>> Stands;
    engine::Ref<engine::MeshRenderer> Ground;
    std::vector<engine::Ref<engine::TextLabel>> Texts;
    bool FinishStep = false;
    int Number = 0;          // 0-based index of the step
    float Multiplier = 1.0f; // this step's multiplier

    // "x" and the value (up to 7 significant digits: x1.1, x1.5) on every label.
    void SetText(float value);
    // Every stand: initialised, limit `value`, this step as its parent, label drawn.
    void GenerateStands(int value);
    // A stand of this step sank: the level end keeps the better multiplier.
    void OnPassed();
    // Pulses the labels.
    void OnBulletHit();

    // "x1.1": the label text for a multiplier.
    static std::string MultiplierText(float value);
};

} // namespace game
