#pragma once
#include <string>

#include <glm/glm.hpp>

#include "game/core/CustomBehaviour.h"

namespace game {

// Lays a straight path of steps into the activated runner level: copies of a step
// template every StepLenght metres along the manager's forward axis, and optionally a
// level end after the last one. A level-building tool; no rule of the game calls it.
class PathManager : public CustomBehaviour {
public:
    bool HasCreatePath = false;
    std::string PathStepObject;        // template name of a step
    float StepLenght = 13.75f;
    glm::vec3 StartPointOffset{0.0f, 0.0f, -8.0f};
    bool HasLevelEnd = false;
    std::string LevelEndObject;        // template name; its root carries a CustomBehaviour

    void CreateStraightPath(int stepCount);
};

} // namespace game
