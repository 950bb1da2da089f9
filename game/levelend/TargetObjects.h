#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

// One layout of target spots on a milestone platform, in throwing order.
struct TargetObjects {
    std::vector<engine::Ref<engine::Transform>> Targets;
};

} // namespace game
