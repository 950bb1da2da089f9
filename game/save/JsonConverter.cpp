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
    if (auto record = game::PlayerData::FromJsonText(text, problems)) {
        PlayerData = std::move(*record);
        mKnownGoodText = text;
        if (!problems.empty())
            engine::Log::Warning("Player record: unusable values of " + JsonRecordReader::JoinPaths(problems) + " read as defaults");
        return;
    }

    // Unreadable text: keep it for inspection, and fall back on the last good record.
    settings.SetString(CorruptKey(), text);
    std::vector<std::string> backupProblems;
    std::optional<game::PlayerData> backup;
    const std::string backupText = settings.GetString(BackupKey());
    if (!backupText.empty()) backup = game::PlayerData::FromJsonText(backupText, backupProblems);

    if (backup) {
        engine::Log::Error("Player record is not readable JSON; kept it under \"" + CorruptKey() +
                           "\" and loaded the backup \"" + BackupKey() + "\"");
        PlayerData = std::move(*backup);
    } else {
        engine::Log::Error("Player record is not readable JSON and there is no readable backup; kept it under \"" +
                           CorruptKey() + "\" and started a new record");
        PlayerData = game::PlayerData{};
    }
    SavePlayerData();
}

void JsonConverter::SavePlayerData() {
    engine::Settings& settings = engine::Services::GetSettings();
    const std::string key = Constants::PLAYER_DATA;
    const std::string text = PlayerData.ToJsonText();

    // The previous text becomes the backup when it is a readable record and differs from
    // the new one (an unchanged save keeps the older backup).
    const std::string previous = settings.GetString(key);
    if (!previous.empty() && previous != text) {
        std::vector<std::string> ignored;
        if (previous == mKnownGoodText || game::PlayerData::FromJsonText(previous, ignored))
            settings.SetString(BackupKey(), previous);
    }
    settings.SetString(key, text);
    settings.Save();
    mKnownGoodText = text;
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
