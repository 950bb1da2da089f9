#include "game/save/JsonConverter.h"

#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/platform/Settings.h"
#include "game/core/Constants.h"
#include "game/save/JsonRecordReader.h"

namespace game {

std::string JsonConverter::BackupKey() { return std::string(Constants::PLAYER_DATA) + BackupKeySuffix; }
std::string JsonConverter::CorruptKey() { return std::string(Constants::PLAYER_DATA) + CorruptKeySuffix; }

void JsonConverter::Initialize(game::GameManager& gameManager) {
    CustomBehaviour::Initialize(gameManager);
    LoadPlayerData();
}

void JsonConverter::LoadPlayerData() {
    engine::Settings& settings = engine::Services::GetSettings();
    const std::string key = Constants::PLAYER_DATA;
    const std::string text = settings.GetString(key);

    if (text.empty()) {
        // First launch.
        PlayerData = game::PlayerData{};
        SavePlayerData();
        return;
    }

    std::vector<std::string> problems;
    std::optional<game::PlayerData> record = game::PlayerData::FromJsonText(text, problems);
    if (record && problems.empty()) {
        PlayerData = std::move(*record);
        return;
    }

    // The backup is the newest record the game wrote, saved with the record itself; a stored
    // record that differs from it and does not read cleanly was damaged after that save.
    std::vector<std::string> backupProblems;
    std::optional<game::PlayerData> backup;
    const std::string backupText = settings.GetString(BackupKey());
    if (!backupText.empty() && backupText != text) backup = game::PlayerData::FromJsonText(backupText, backupProblems);

    if (record) {
        const std::string unusable = JsonRecordReader::JoinPaths(problems);
        if (!backup || !backupProblems.empty()) {
            // No better copy: the record as it reads, the unusable values at their defaults.
            PlayerData = std::move(*record);
            engine::Log::Warning("Player record: unusable values of " + unusable + " read as defaults");
            return;
        }
        engine::Log::Error("Player record has unusable values of " + unusable + "; kept it under \"" + CorruptKey() +
                           "\" and loaded the backup \"" + BackupKey() + "\"");
    } else if (backup) {
        engine::Log::Error("Player record is not readable JSON; kept it under \"" + CorruptKey() +
                           "\" and loaded the backup \"" + BackupKey() + "\"");
    } else {
        engine::Log::Error("Player record is not readable JSON and there is no readable backup; kept it under \"" +
                           CorruptKey() + "\" and started a new record");
    }
    // The damaged text is kept for inspection, never thrown away.
    settings.SetString(CorruptKey(), text);
    PlayerData = backup ? std::move(*backup) : game::PlayerData{};
    SavePlayerData();
}

void JsonConverter::SavePlayerData() {
    engine::Settings& settings = engine::Services::GetSettings();
    const std::string key = Constants::PLAYER_DATA;
    PlayerData.WriteJsonText(mSaveText);
    const std::string& text = mSaveText;
    // The backup is the record itself, committed with it: whatever later damages the stored
    // record, the backup holds everything up to the last save.
    settings.SetString(key, text);
    settings.SetString(BackupKey(), text);
    settings.Save();
}

void JsonConverter::SetFirstXRayUnlocked() {
    if (PlayerData.TutorialBooleans.isFirstXRayUnlocked) return;
    PlayerData.TutorialBooleans.isFirstXRayUnlocked = true;
    SavePlayerData();
}

void JsonConverter::SetPlaneUpgraded() {
    if (PlayerData.TutorialBooleans.isPlaneUpgraded) return;
    PlayerData.TutorialBooleans.isPlaneUpgraded = true;
    SavePlayerData();
}

} // namespace game
