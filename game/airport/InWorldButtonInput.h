#pragma once
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Layers.h"

namespace game {

class GameManager;
class InputManager;
class PlayerManager;

// Presses the airport's in-world buttons. It follows the gameplay pointer of the input
// manager (a registered press, the moves while it is down, the release): a press that
// comes back up without having moved more than the drag threshold from where it went
// down is a tap, and on release a ray from the main camera through the finger, against
// the button layers only, presses the button it meets: a ButtonBase runs its press
// handler, a PlaneUpgradeButton its plane's upgrade. A press that travels further is a
// drag (the idle camera pans with it) and presses nothing.
//
// Only in idle mode, and only for presses the game accepts (the input manager is
// Interactable when the press goes down), so a tap on the main menu never reaches a
// button behind it. Buttons that are switched off or hidden are never pressed.
//
// A plain component beside the idle camera's movement: it finds the game manager when it
// is enabled (or, while it has not, at its next update) and follows the input manager's
// events while enabled.
class InWorldButtonInput : public engine::Component {
public:
    // The drag threshold in reference pixels of the 1080 x 1920 screen layout, the same as
    // the UI's; in screen pixels it scales with the screen (see DragThresholdPixels).
    static constexpr float DragThresholdReferencePixels = 10.0f;

    std::uint32_t ButtonLayerMask = engine::Layers::MaskOf(engine::Layers::Buttons);
    engine::Ref<game::GameManager> GameManager;

    // The input manager's events (screen pixels, origin bottom-left).
    void OnPressStarted(const glm::vec3& position);
    void OnTouchMove(const glm::vec3& position);
    void OnTouchEnd(const glm::vec3& position);

    // The drag threshold in screen pixels: DragThresholdReferencePixels times the UI's
    // scale (the first active canvas's, else the screen against 1080 x 1920).
    float DragThresholdPixels() const;
    // A press is down that may still turn out a tap.
    bool IsPressing() const { return mPressing && !mDragged; }

    // --- counts of this session, for summaries
    int ButtonPresses() const { return mButtonPresses; }            // buttons pressed by a tap
    int PlaneUpgradesBought() const { return mPlaneUpgradesBought; } // presses that raised a plane's level
    int UnitsUnlocked() const { return mUnitsUnlocked; }             // presses that unlocked a unit

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Connect();
    bool InIdleMode() const;
    bool GameTakesInput() const;
    // The ray through a screen point against the button layers; true when a button was pressed.
    bool PressAt(const glm::vec2& screenPosition);

    bool mConnected = false;
    bool mPressing = false;
    bool mDragged = false;
    glm::vec2 mPressPosition{0.0f};
    float mThresholdPixels = 0.0f; // the drag threshold when the press went down
    int mButtonPresses = 0;
    int mPlaneUpgradesBought = 0;
    int mUnitsUnlocked = 0;
    engine::Subscriptions mSubscriptions;
    engine::Ref<game::InputManager> mInputManager;
    engine::Ref<game::PlayerManager> mPlayerManager;
};

} // namespace game
