#pragma once

namespace game {

// Compile-time values shared by the whole game: stored-settings keys, captions, counts and
// tuning numbers. Values marked "unused" are kept as part of the game's vocabulary.
struct Constants {
    static constexpr const char* PLAYER_DATA = "PlayerData"; // stored-settings key of the player record
    static constexpr int TOTAL_PLAYER_COUNT = 20;             // character entries in a fresh record
    static constexpr int TOTAL_LEVEL_COUNT = 2;               // unused
    static constexpr const char* SOUND_STATE = "SoundState";
    static constexpr const char* VIBRATION_STATE = "VibrationState";
    static constexpr const char* SWIPE_TO_PLAY = "SWIPE TO PLAY";
    static constexpr const char* TAP_TO_PLAY = "TAP TO PLAY";
    static constexpr const char* LEVEL = "LEVEL";             // unused
    static constexpr int INITIAL_COIN_COUNT = 0;
    static constexpr int LEVEL_COMPLETE_REWARD = 100;         // unused
    static constexpr int LEVEL_FAIL_REWARD = 50;              // unused
    static constexpr const char* INCREMENTAL_LEVEL = "Lv.";
    static constexpr const char* MAX = "MAX";
    static constexpr int COLLECTABLE_MONEY_AMOUNT = 10;       // unused
    static constexpr int DEFAULT_PATH_LENGHT = 5;             // unused
    static constexpr int XRAY_UNIT_CAPACITY_INCREASE = 20;    // waiting places added per unlocked unit
    static constexpr int COUNTER_UNIT_CAPACITY_INCREASE = 20;
    static constexpr int ESCALATOR_UNIT_CAPACITY_INCREASE = 40;
    static constexpr int TICKET_UNIT_CAPACITY_INCREASE = 60;
    static constexpr const char* PLANE_READY = "READY";
    static constexpr const char* PLANE_DEPARTED = "DEPARTED";
    static constexpr float TICKET_BASE_RANGE = 7.0f;
    static constexpr float TICKET_BASE_FIRE_RATE = 1.5f;
    static constexpr float MILESTONE_THROW_INTERVAL = 0.5f;   // unused
    static constexpr int MILESTONE_UPPER_LIMIT_LEVEL_2 = 30;  // unused
    static constexpr int MILESTONE_UPPER_LIMIT_LEVEL_3 = 75;  // unused
    static constexpr float LUGGAGE_RATE_DROP_PER_LEVEL = 0.02f;
    static constexpr float DEFAULT_MONEY_AMOUNT_PER_UNIT = 1.0f;
    static constexpr float INCREMENTAL_MONEY_INCREASE = 0.2f;
    static constexpr int PLANE_DEFAULT_CAPACITY = 30;
    static constexpr int PLANE_INCREMENTAL_CAPACITY_INCREASE = 5;
    static constexpr float IDLE_CAMERA_TRANSLATION_OFFSET = -30.0f;
    static constexpr float RUNNER_SPEED_SLOW_MULTIPLIER = 5.0f; // unused
    static constexpr float NEW_AIRPORT_BUY_AMOUNT = 500000.0f;
    static constexpr float NEW_PASSENGER_SPAWN_COOLDOWN = 1.5f; // unused
};

} // namespace game
