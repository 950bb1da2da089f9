#pragma once
#include <array>

#include "engine/core/Random.h"
#include "game/ui/IdleIncrementalButton.h"
#include "game/ui/IdleIncrementalPanel.h"
#include "game/ui/IncrementalButton.h"
#include "game/ui/IncrementalPanel.h"
#include "game/ui/MergeButton.h"
#include "tests/game/ui/UiScene.h"

namespace game::testing {

// The screens of UiScene plus the two upgrade panels, in their slots and drawn over the
// others:
//   - the runner upgrade panel: a full-screen group without a background, three buttons
//     in a bottom row (TicketPower, LuggagePower, LuggageRate, each with name, level and
//     price labels) and the merge button above them, anchored to the bottom edge;
//   - the idle upgrade panel: a bottom card whose own image is the clicker's tap surface,
//     one row per idle upgrade in record order (Xray, Ticketing, Boarding): a price
//     button on the right with its labels, four stars, a next-star label, an income
//     label and a bar group with a 400-wide filled bar and its marker.
// Labels and decorations take no pointer; only the card and the buttons do.
class UpgradeScene : public UiScene {
public:
    static constexpr float BarWidth = 400.0f;

    explicit UpgradeScene(GameMechanics mechanic = GameMechanics::Swipe) : UiScene(mechanic) { BuildUpgradeScreens(); }

    game::GameOptions& Options() { return *Hub.GameOptions; }
    game::IncrementalData& Runner(IncrementalTypes type) { return *Upgrades().GetIncrementalData(type); }
    game::IncrementalMergeData& MergeRecord() { return *Upgrades().GetIncrementalMergeData(); }

    // The runner upgrade panel as the main menu opens it: in runner mode, back on the menu.
    void ToRunnerMenu() {
        Hub.GameModeChanged(GameMode::Runner);
        Hub.ResetToMainMenu();
    }
    // The next draw of engine::Random::Range(0, 2) will be `value`.
    static void SeedNextCoin(int value) {
        for (std::uint32_t seed = 1;; ++seed) {
            engine::Random::Seed(seed);
            if (engine::Random::Range(0, 2) != value) continue;
            engine::Random::Seed(seed);
            return;
        }
    }
    // A point of the idle card away from its buttons (screen pixels).
    glm::vec2 CardBackground() const { return IdlePanel->GetComponent<engine::RectTransform>()->ScreenRect().Min + 20.0f; }

    game::IncrementalPanel* RunnerPanel = nullptr;
    std::array<game::IncrementalButton*, 3> RunnerButtons{};
    game::MergeButton* Merge = nullptr;
    game::IdleIncrementalPanel* IdlePanel = nullptr;
    std::array<game::IdleIncrementalButton*, 3> IdleButtons{};

private:
    engine::UIText& Caption(const char* name, engine::GameObject& parent, glm::vec2 offset) {
        auto& text = Piece(name, parent, {200.0f, 50.0f}, offset).AddComponent<engine::UIText>("scene");
        text.RaycastTarget = false;
        return text;
    }
    template <class B>
    B& UpgradeButton(const char* name, engine::GameObject& parent, glm::vec2 size, glm::vec2 offset) {
        engine::GameObject& go = Piece(name, parent, size, offset);
        go.AddComponent<engine::Image>();
        return go.AddComponent<B>();
    }

    void BuildUpgradeScreens() {
        engine::GameObject& root = Canvas->GetGameObject();

        RunnerPanel = &Panel<game::IncrementalPanel>("Incremental", root);
        engine::GameObject& runner = RunnerPanel->GetGameObject();
        const IncrementalTypes runnerTypes[] = {IncrementalTypes::TicketPower, IncrementalTypes::LuggagePower,
            IncrementalTypes::LuggageRate};
        for (int i = 0; i < 3; ++i) {
            auto& button = UpgradeButton<game::IncrementalButton>("RunnerUpgrade", runner, {300.0f, 360.0f},
                {-330.0f + 330.0f * static_cast<float>(i), -700.0f});
            button.Type = runnerTypes[i];
            engine::GameObject& go = button.GetGameObject();
            button.NameText = &Caption("Name", go, {0.0f, 120.0f});
            button.LevelText = &Caption("Level", go, {0.0f, 60.0f});
            button.CostText = &Caption("Cost", go, {0.0f, -120.0f});
            RunnerPanel->IncrementalButtonsList.emplace_back(&button);
            RunnerButtons[static_cast<std::size_t>(i)] = &button;
        }
        Merge = &UpgradeButton<game::MergeButton>("ButtonMerge", runner, {300.0f, 160.0f}, {0.0f, 0.0f});
        auto& mergeRect = *Merge->GetComponent<engine::RectTransform>();
        mergeRect.AnchorMin = mergeRect.AnchorMax = {0.5f, 0.0f};
        mergeRect.AnchoredPosition = {0.0f, game::MergeButton::ShownY};
        Merge->NameText = &Caption("Name", Merge->GetGameObject(), {0.0f, 40.0f});
        Merge->CostText = &Caption("Cost", Merge->GetGameObject(), {0.0f, -40.0f});
        RunnerPanel->ButtonMerge = Merge;

        // The card: the panel's own object, with the raycast image of the tap surface.
        IdlePanel = &Panel<game::IdleIncrementalPanel>("IdleIncremental", root, true);
        auto& card = *IdlePanel->GetComponent<engine::RectTransform>();
        card.AnchorMin = card.AnchorMax = {0.5f, 0.5f};
        card.SizeDelta = {984.0f, 560.0f};
        card.AnchoredPosition = {0.0f, -600.0f};
        engine::GameObject& cardObject = IdlePanel->GetGameObject();
        const IdleIncrementalTypes idleTypes[] = {IdleIncrementalTypes::Xray, IdleIncrementalTypes::Ticketing,
            IdleIncrementalTypes::Boarding};
        for (int i = 0; i < 3; ++i) {
            const float y = 170.0f - 170.0f * static_cast<float>(i);
            auto& button =
                UpgradeButton<game::IdleIncrementalButton>("IdleUpgrade", cardObject, {240.0f, 120.0f}, {330.0f, y});
            button.Type = idleTypes[i];
            button.CostText = &Caption("Cost", button.GetGameObject(), {0.0f, 0.0f});
            button.NameText = &Caption("Name", cardObject, {-350.0f, y + 40.0f});
            button.LevelText = &Caption("Level", cardObject, {-150.0f, y + 40.0f});
            button.UpgradeEffectText = &Caption("Effect", cardObject, {-250.0f, y - 40.0f});
            for (int s = 0; s < 4; ++s) {
                auto& star = Piece("Star", cardObject, {30.0f, 30.0f}, {30.0f + 35.0f * static_cast<float>(s), y + 40.0f})
                                 .AddComponent<engine::Image>();
                star.RaycastTarget = false;
                button.StarList.emplace_back(&star);
            }
            button.NextStarLevelText = &Caption("NextStar", cardObject, {180.0f, y + 40.0f});
            engine::GameObject& group = Piece("BarGroup", cardObject, {BarWidth, 30.0f}, {-150.0f, y});
            button.BarGroup = &group;
            auto& bar = Piece("Bar", group).AddComponent<engine::Image>();
            bar.Type = engine::ImageType::Filled;
            bar.FillAmount = 0.0f;
            bar.RaycastTarget = false;
            button.LevelProgressBar = &bar;
            auto& marker = *Piece("Marker", group, {20.0f, 40.0f}).GetComponent<engine::RectTransform>();
            marker.AnchorMin = marker.AnchorMax = {0.0f, 0.5f};
            button.NextUpgradePoint = &marker;
            IdlePanel->IdleIncrementalButtonsList.emplace_back(&button);
            IdleButtons[static_cast<std::size_t>(i)] = &button;
        }

        Ui().UIPanels[static_cast<std::size_t>(Panels::Incremental)] = RunnerPanel;
        Ui().UIPanels[static_cast<std::size_t>(Panels::IdleIncremental)] = IdlePanel;
    }
};

} // namespace game::testing
