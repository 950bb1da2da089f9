/*
 * Builds the game options object from plain data: the switches are copied first, then the input
 * mechanics and the countdown controller are made as child objects. The options component keeps
 * pointers to those children.
 */
#include "content/prefabs/GameOptionsPrefab.h"

#include "engine/core/Scene.h"
#include "game/core/CountdownController.h"
#include "game/core/GameOptions.h"
#include "game/core/Swipe.h"
#include "game/core/Tap.h"
#include "game/core/TapOnTime.h"

namespace content {

namespace {
// Creates a named child in the parent's scene and adds a T to it, so T must be addable without
// arguments. It returns the component itself, whose address the caller stores.
template <class T>
T& AddChild(engine::GameObject& parent, const char* name) {
    return parent.GetScene().CreateGameObject(name, &parent.GetTransform()).AddComponent<T>();
}
} // namespace

game::GameOptions& BuildGameOptions(engine::GameObject& root, const GameOptionsData& data) {
    engine::Scene& scene = root.GetScene();
    engine::GameObject& object = scene.CreateGameObject("GameOptions", &root.GetTransform());
    auto& options = object.AddComponent<game::GameOptions>();
    options.GameMechanic = data.GameMechanic;
    options.UseCountdown = data.UseCountdown;
    options.UseIncremental = data.UseIncremental;
    options.UseMerge = data.UseMerge;
    options.UseLevelProgressionBar = data.UseLevelProgressionBar;
    options.ShowIncrementalInGame = data.ShowIncrementalInGame;

    // In GameMechanics order: Swipe 0, Tap 1, TapOnTime 2.
    options.Mechanics = {&AddChild<game::Swipe>(object, "Swipe"), &AddChild<game::Tap>(object, "Tap"),
        &AddChild<game::TapOnTime>(object, "TapOnTime")};

    // Its label is a piece of the screens, wired when they are built.
    auto& countdown = AddChild<game::CountdownController>(object, "CountdownController");
    // Set in code because GameOptionsData is not read for it.
    countdown.FinishText = "GO!";
    options.CountdownController = &countdown;
    return options;
}

} // namespace content
