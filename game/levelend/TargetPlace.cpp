/*
 * Snaps positions onto a grid and looks up the target layout for a throw count. Update runs Place
 * each frame, which moves this transform to the grid point nearest its parent's position by the
 * rules of SnapX and SnapZ, while GetPlace computes a point for another transform and moves
 * nothing.
 */
#include "game/levelend/TargetPlace.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// The nearest grid line below or above, by the remainder that keeps the sign of `v`.
float SnapPositiveHalf(float v, float pitch, float half) {
    // With the z pitch, 0.3 leaves r = 0.3, above the half, and goes up to 0.4542854. A negative v
    // leaves r at or below 0, so it goes to the line towards zero: -0.3 gives 0.
    const float r = std::fmod(v, pitch);
    return r < half ? v - r : v - r + pitch;
}

} // namespace

float TargetPlace::SnapZ(float z) { return SnapPositiveHalf(z, ZPitch, ZHalfPitch); }

float TargetPlace::SnapX(float x) {
    const float e = std::fmod(x, XPitch);
    // The two signs mirror each other: 0.2 passes the half pitch and gives 0.35800985, -0.2 gives
    // -0.35800985.
    if (x > 0.0f) return e >= XHalfPitch ? x - e + XPitch : x - e;
    return std::fabs(e) >= XHalfPitch ? x - e - XPitch : x - e;
}

const game::TargetObjects* TargetPlace::TargetsFor(int throwCount) const {
    // Checked while still signed, because 0 - 1 would wrap to a huge index after the cast.
    if (throwCount < 1 || throwCount > static_cast<int>(TargetObjectsList.size())) {
        engine::Log::Error("TargetPlace: \"" + GetGameObject().Name() + "\" has no target layout for " +
                           std::to_string(throwCount) + " luggage (it has " +
                           std::to_string(TargetObjectsList.size()) + ")");
        return nullptr;
    }
    return &TargetObjectsList[static_cast<std::size_t>(throwCount - 1)];
}

void TargetPlace::Update() { Place(); }

void TargetPlace::Place() {
    engine::Transform& self = Transform();
    const engine::Transform* parent = self.Parent();
    // Starting from the parent rather than from its own snapped position lets the place follow as
    // the parent moves.
    const glm::vec3 anchor = parent ? parent->Position() : self.Position();
    self.SetPosition({SnapX(anchor.x), self.Position().y, SnapZ(anchor.z)});
}

glm::vec3 TargetPlace::GetPlace(const engine::Transform& trnsfrm) const {
    const glm::vec3 p = trnsfrm.Position();
    return {SnapPositiveHalf(p.x, ZPitch, ZHalfPitch), p.y, SnapPositiveHalf(p.z, ZPitch, ZHalfPitch)};
}

} // namespace game
