#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

class GameManager;
class InputManager;
class PlayerManager;
class Player;

// Sideways steering of the runner character. While enabled it follows the input
// manager's pointer: each move shifts the current character along world x by the
// horizontal pixels the pointer travelled since the previous event, times the frame
// time and SwipeSpeed (at 60 frames per second, 60 pixels in one frame with SwipeSpeed 1
// move it one unit), and keeps it within x = -1.8 .. 1.8. Vertical movement does not
// count. SwipeSpeed 0 (entering a milestone) locks the steering.
//
// Each touch is measured from its own first position: the first move after the
// controller is enabled or after the pointer was lifted only takes the pointer's
// position, so putting the finger down somewhere else never makes the character jump.
class PlayerSwipeController : public engine::Component {
public:
    static constexpr float TrackHalfWidth = 1.8f;

    float SwipeSpeed = 1.0f;

    // Keeps the hub's player and input managers and, while enabled, follows the input
    // manager's moves. The character's Initialize calls it; until then nothing is steered.
    void Initialize(game::GameManager& gameManager);

    // The character it steers: the player manager's current one, looked up again when
    // the one it had no longer exists.
    game::Player* SteeredPlayer() const { return mPlayer.Get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnTouchStart(const glm::vec3& pose);
    void OnTouchMove(const glm::vec3& pose);
    void OnTouchEnd(const glm::vec3& pose);
    game::Player* CurrentPlayer() const;
    void Connect();

    engine::Ref<game::Player> mPlayer;
    glm::vec3 mLastPose{0.0f};
    bool mHasLastPose = false; // mLastPose belongs to the touch in progress
    engine::Subscriptions mSubscriptions;
    engine::Ref<game::PlayerManager> mPlayerManager;
    engine::Ref<game::InputManager> mInputManager;
};

} // namespace game
