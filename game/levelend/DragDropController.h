#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Ray.h"

namespace engine {
class Camera;
class CameraBrain;
struct RaycastHit;
} // namespace engine

namespace game {

class DragObject;
class GameManager;
class Player;

// Turns touches on 3D objects into drags. A touch start casts a ray from the main camera
// through the finger: on a DragObject it picks the object up (carried across the ground
// at its own height until the finger lifts, then dropped), on any other collider it is
// free input (OnFreeInput, which the idle camera's movement pans with), on nothing it
// does nothing. One per scene, on the object of the idle camera's movement.
//
// A plain component: it finds the game manager when it is enabled and follows the input
// manager's touch events while enabled.
class DragDropController : public engine::Component {
public:
    engine::Event<glm::vec3> OnFreeInput; // screen position of a touch on a non-draggable object
    engine::Ref<game::GameManager> GameManager;
    engine::Ref<engine::CameraBrain> camBrain; // kept with the component; nothing reads it
    bool isTouch = false;
    bool canMove = false; // set by free input, cleared on release; nothing reads it

    void OnTouchStart(const glm::vec3& position);
    void OnTouchMove(const glm::vec3& position);
    void OnTouchEnd(const glm::vec3& position);
    // Picks what lies under the finger (see above).
    void DragMethod();
    // The carry of one object, from the pick to the drop.
    engine::Routine DragUpdate(engine::Ref<DragObject> dragObject);
    // The ray through the finger's latest position from the main camera.
    engine::Ray GetRay();
    const glm::vec3& CurrentTouchPosition() const { return mCurrentTouchPosition; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The camera the rays start from: the current player's main camera, else the scene's.
    engine::Camera* RayCamera();
    void LightImpact();

    engine::Ref<game::Player> mPlayer;
    glm::vec3 mCurrentTouchPosition{0.0f};
    engine::Subscriptions mSubscriptions;
};

} // namespace game
