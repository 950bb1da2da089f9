#pragma once
#include "game/core/CustomBehaviour.h"

namespace game {

// Keeps a world-space label or sign turned towards the view: after everything has moved
// each frame, the object looks at the main camera's position mirrored through the world
// origin on the ground plane, (-cx, y, -cz), at its own height.
class Billboard : public CustomBehaviour {
protected:
    void LateUpdate() override;
};

} // namespace game
