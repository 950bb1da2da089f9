#include "game/core/CustomBehaviour.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "game/core/GameManager.h"

namespace game {

void CustomBehaviour::SetGameManager(game::GameManager* gameManager) { mGameManager.Reset(gameManager); }

void CustomBehaviour::Initialize(game::GameManager& gameManager) { mGameManager.Reset(&gameManager); }

engine::Transform& CustomBehaviour::Transform() {
    return *Cached(mTransform, [this] { return &GetTransform(); });
}

engine::Camera* CustomBehaviour::MainCamera() {
    return Cached(mMainCamera, [this] { return engine::Camera::Main(GetScene()); });
}

engine::CanvasGroup* CustomBehaviour::CanvasGroup() {
    return Cached(mCanvasGroup, [this] { return GetComponent<engine::CanvasGroup>(); });
}

} // namespace game
