#pragma once
#include <string>

#include "game/core/CustomBehaviour.h"
#include "game/save/PlayerData.h"

namespace game {

// Keeps the live player record and its stored JSON text in the settings store.
//
// Every save writes the same text under "PlayerData" and under its backup "PlayerData.bak"
// in one committed save, so the backup is always the newest record the game wrote. A stored
// record damaged after that (text that is no record, or values that cannot be used where the
// backup reads cleanly) is kept under "PlayerData.corrupt", never thrown away, and the game
// goes on from the backup, losing nothing.
class JsonConverter : public CustomBehaviour {
public:
    static constexpr const char* BackupKeySuffix = ".bak";
    static constexpr const char* CorruptKeySuffix = ".corrupt";

    // The live record; every other part of the game reads and changes this one.
    game::PlayerData PlayerData;

    // Stores the hub and loads the record.
    void Initialize(game::GameManager& gameManager) override;

    // Loads the stored record. Nothing stored: a new player's record, saved at once.
    // Text that is no JSON object: kept aside, the backup record is loaded instead (or a
    // new one when there is no readable backup), and saved at once (one error line).
    // Fields that cannot be used: the same with a backup that differs and reads cleanly;
    // without one, those fields keep their default values (one warning names them).
    void LoadPlayerData();

    // Writes the whole record, and the same text as its backup, and commits the stored
    // settings.
    void SavePlayerData();

    // Tutorial flags set by the airport: each changes only while false, then saves.
    void SetFirstXRayUnlocked();
    void SetPlaneUpgraded();

    static std::string BackupKey();
    static std::string CorruptKey();

private:
    std::string mSaveText; // kept between saves, which come with every coin change
};

} // namespace game
