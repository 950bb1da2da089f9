#include "content/GameScene.h"

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/core/GameManager.h"
#include "game/save/JsonConverter.h"

namespace content {

namespace {
// A manager lives on its own object under the GameManager, named after its class.
template <class T>
T& AddManager(engine::GameObject& root, const char* name) {
    auto& go = root.GetScene().CreateGameObject(name, &root.GetTransform());
    return go.AddComponent<T>();
}
} // namespace

GameSceneResult BuildGameScene(engine::Scene& scene) {
    GameSceneResult result;

    auto& cameraObject = scene.CreateGameObject("Main Camera");
    cameraObject.Tag = "MainCamera";
    cameraObject.AddComponent<engine::Camera>();

    auto& root = scene.CreateGameObject("GameManager");
    auto& gameManager = root.AddComponent<game::GameManager>();

    gameManager.JsonConverter = &AddManager<game::JsonConverter>(root, "JsonConverter");

    gameManager.Startup();
    result.Ok = true;
    result.GameManager = &gameManager;
    return result;
}

} // namespace content
