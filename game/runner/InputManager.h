#pragma once
#include "engine/core/Ref.h"
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/Enums.h"

namespace game {

class GameOptions;

// The game's one gameplay pointer: the first finger on a touch screen, or the mouse
// when a mouse drives the game. The full-screen panels (HUD and main menu) hand their
// pointer-down and pointer-up here, with the finger the event system gave them; the
// event system's pointer events (EventSystem::OnPointer) tell which fingers are down and
// where the followed one moves. A press counts when no other finger is down before it.
// Out come four events, positions in screen pixels (origin bottom-left, z = 0):
//   OnTouchStart  pointer went down (only with the Tap mechanic, while Interactable)
//   OnTouchMove   once per frame while the pointer is down (always)
//   OnTouchEnd    pointer went up
//   OnSwiped      pointer-up at least MinimumSwipeDistanceInViewportPoint from its
//                 pointer-down, in any direction (only with the Swipe mechanic)
//   OnPressStarted  a registered pointer-down, whatever the mechanic: where the finger
//                 went down, for followers of OnTouchMove that measure from the press
//                 (the idle camera's pan), so every drag starts at its own press
// Interactable says whether gameplay input is accepted: false until play starts (or
// the countdown ends), false again after a return to the main menu.
class InputManager : public CustomBehaviour {
public:
    engine::Event<glm::vec3> OnTouchStart;
    engine::Event<glm::vec3> OnTouchMove;
    engine::Event<glm::vec3> OnTouchEnd;
    engine::Event<> OnSwiped;
    engine::Event<glm::vec3> OnPressStarted;
    bool Interactable = false;
    float MinimumSwipeDistanceInViewportPoint = 0.2f; // viewport units (the screen spans 0..1)

    // Base initialisation, then the life-cycle events that switch Interactable.
    void Initialize(game::GameManager& gameManager) override;

    // Pointer-down of a full-screen panel; `pressPosition` is where finger `fingerId`
    // went down (screen pixels).
    void Touched(const glm::vec2& pressPosition, int fingerId = 0);
    // Pointer-up of a full-screen panel; `position` is where the finger is now; `canceled`:
    // the system took it away (no touch end, the press stays registered).
    void TouchEnd(const glm::vec2& position, int fingerId = 0, bool canceled = false);
    // Once per frame while a registered finger is down: OnTouchMove where it is.
    void UpdateInput();

    bool HasAnyTouch() const { return mHasAnyTouch; }
    const glm::vec2& PointerDownLocation() const { return mPointerDownLocation; }
    const glm::vec2& PointerUpLocation() const { return mPointerUpLocation; }

protected:
    void Update() override { UpdateInput(); }

private:
    void TouchStart(const glm::vec3& position);
    void FollowPointer(const engine::PointerEvent& event);
    // No finger is down, or `fingerId` went down before every other one still down.
    bool IsFirstFinger(int fingerId) const;
    GameMechanics Mechanic() const;
    bool UsesCountdown() const;
    glm::vec2 ViewportPoint(const glm::vec2& screen);

    glm::vec2 mPointerDownLocation{0.0f};
    glm::vec2 mPointerUpLocation{0.0f};
    bool mHasAnyTouch = false;
    int mFollowedFinger = 0;
    glm::vec2 mPosition{0.0f};     // the followed finger, as its last event placed it
    std::vector<int> mFingersDown; // in touch-down order
    engine::Subscriptions mSubscriptions;
    engine::Ref<game::GameOptions> mGameOptions;
};

} // namespace game
