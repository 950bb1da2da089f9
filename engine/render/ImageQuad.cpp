/*
 * Keeps the picture listed with the scene's Renderer while enabled; disabling tolerates a Renderer
 * already gone.
 */
#include "engine/render/ImageQuad.h"

#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

namespace engine {

void ImageQuad::OnEnable() { GetScene().GetSystem<Renderer>().Add(*this); }

void ImageQuad::OnDisable() {
    if (Renderer* r = GetScene().FindSystem<Renderer>()) r->Remove(*this);
}

} // namespace engine
