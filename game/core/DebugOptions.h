#pragma once
#include "engine/core/Ref.h"

namespace engine {
class DebugPanel;
class Scene;
} // namespace engine

namespace game {

class GameManager;
class Player;
class PlayerManager;
class PlayerSwipeController;

// The options and actions the debug options panel shows a tester, in three groups:
//   "Game Settings":   Add10000Coin, ResetAllGame (actions)
//   "Player Settings": PlayerSpeed, SwipeSpeed (numbers 1 ... 100, step 5)
//   "Level Settings":  Level (whole number 1 ... 100)
// One instance (Current) exists while the panel runs; its numbers are cached, each −1
// until first read. The managers and the runner's pieces are looked up in the active
// scene whenever an entry is used, so the options never hold on to a scene.
class DebugOptions {
public:
    static constexpr const char* GameSettings = "Game Settings";
    static constexpr const char* PlayerSettings = "Player Settings";
    static constexpr const char* LevelSettings = "Level Settings";
    static constexpr float MinSpeed = 1.0f;
    static constexpr float MaxSpeed = 100.0f;
    static constexpr float SpeedStep = 5.0f;
    static constexpr int MinLevel = 1;
    static constexpr int MaxLevel = 100;

    // The options of the running panel; nullptr while there is none.
    static DebugOptions* Current();
    // Makes a new Current (every cache −1) and registers its entries with `panel` as its
    // option container, replacing any earlier ones.
    static DebugOptions& Start(engine::DebugPanel& panel);
    // Current goes; its entries leave `panel`.
    static void Stop(engine::DebugPanel& panel);

    // "Game Settings"
    // 10000 coins through the player manager (saved, announced).
    void Add10000Coin();
    // Deletes every stored setting and asks for the active scene to be loaded again, so
    // the game starts over as on its first launch. The stored settings are deleted again
    // once the old scene is gone, so nothing the old scene saved on its way out survives.
    void ResetAllGame();

    // "Player Settings". Read: the cache, or while it is below 0 the runner character's
    // Speed (the steering's SwipeSpeed), which is then cached; −1 while there is nothing
    // to read it from. Write: cache the value and set it on the character (the steering).
    // Every runner level brings a new character: a cache that came from (or went to) one
    // that is gone is read again from the one there is now, so the panel never shows a
    // speed no character runs at.
    float GetPlayerSpeed();
    void SetPlayerSpeed(float speed);
    float GetSwipeSpeed();
    void SetSwipeSpeed(float speed);

    // "Level Settings". Read: the cache, or while it is below 0 the player manager's level
    // number, which is then cached. Write: cache it, SetLevelData(value) on the player
    // manager (which saves the record), then ResetToMainMenu() on the game manager.
    int GetLevel();
    void SetLevel(int level);

private:
    static engine::Scene* ActiveScene();
    static PlayerManager* FindPlayerManager();
    static GameManager* FindGameManager();
    static Player* FindRunner();
    static PlayerSwipeController* FindSwipeController();

    float mPlayerSpeed = -1.0f;
    float mSwipeSpeed = -1.0f;
    engine::Ref<Player> mPlayerSpeedOf; // the character the cached speed belongs to
    engine::Ref<PlayerSwipeController> mSwipeSpeedOf;
    int mLevel = -1;
};

} // namespace game
