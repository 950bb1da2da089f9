#pragma once
#include <string>

namespace engine {
class CanvasGroup;
class GameObject;
} // namespace engine

namespace game {

// Small stateless helpers of the UI and level code.
class Utilities {
public:
    Utilities() = delete;

    // Shows a canvas group: alpha 1, blocks raycasts, interactable.
    static void Open(engine::CanvasGroup& canvas);
    static void Open(engine::CanvasGroup* canvas); // does nothing for nullptr
    // Hides it: alpha 0, raycasts pass through, not interactable.
    static void Close(engine::CanvasGroup& canvas);
    static void Close(engine::CanvasGroup* canvas); // does nothing for nullptr

    // A short "pop" of the object: its scale snaps to 1, grows to 1.2 and comes back
    // (0.15 s each way, InOutCubic). A pulse started while one runs replaces it.
    static void ScaleUpDownAnimation(engine::GameObject& obj);

    // Counts for labels: "999", "1K", "1.5K", "2.5M" (at most one decimal, point as
    // the separator, halves rounded away from zero).
    static std::string ShortenNumber(int num);
    // Amounts of money: as above from 1000 on; below, a whole number ("12") when there is
    // no fraction and one decimal ("12.5") when there is. Values under 1 show as whole
    // numbers ("0" for 0.4).
    static std::string ShortenNumber(float num);
};

} // namespace game
