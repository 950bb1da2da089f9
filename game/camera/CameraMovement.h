#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

class DragDropController;
class GameManager;

// Drags the idle camera along the airport. Every press the input manager registers, and a
// touch that starts on the scene but not on a draggable object (the drag layer's free
// input), marks where the finger is; each move of
// the finger then slides MoveTargetObject against it: right lowers x (kept in
// MinX..MaxX), up lowers z (kept in Clamps). After every frame's updates the object's
// height eases towards minYPos..maxYPos by how far along Clamps it stands, so the view
// rises as it moves deeper into the airport. Touch moves are ignored in runner mode.
//
// A plain component: it finds the game manager and the drag layer on its own object
// when it is enabled.
class CameraMovement : public engine::Component {
public:
    static constexpr float MinX = -664.0f;
    static constexpr float MaxX = -655.0f;

    float SwipeSpeed = 1.0f;                 // world units per pixel and second of frame time
    glm::vec2 Clamps{-5.0f, 5.0f};           // lower and upper world z
    engine::Ref<engine::Transform> MoveTargetObject;
    engine::Ref<game::GameManager> GameManager;
    float minYAngle = -20.0f; // kept with the component; nothing reads it
    float maxYAngle = -12.0f; // kept with the component; nothing reads it
    float minYPos = 20.0f;
    float maxYPos = 25.0f;

    // The handlers, public so that the drag layer's events and tests reach them alike.
    void OnTouchStart(const glm::vec3& position);
    void OnTouchMove(const glm::vec3& position);
    // The height the object eases to at world depth z.
    float TargetHeight(float z) const;
    const glm::vec3& LastPose() const { return mLastPose; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    engine::Ref<game::DragDropController> mDController;
    glm::vec3 mLastPose{0.0f};
    engine::Subscriptions mSubscriptions;
};

} // namespace game
