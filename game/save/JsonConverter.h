#pragma once
#include <string>

#include "game/core/CustomBehaviour.h"
#include "game/save/PlayerData.h"

namespace game {

// Keeps the live player record and its stored JSON text in the settings store.
//
// The stored text is never thrown away: text that cannot be read at all is kept under
// "PlayerData.corrupt" and the record falls back to the copy under "PlayerData.bak",
// which each save refreshes with the previous good text in the same committed save.
class JsonConverter : public CustomBehaviour {
public:
    static constexpr const char* BackupKeySuffix = ".bak";
    static constexpr const char* CorruptKeySuffix = ".corrupt";

    // The live record; every other part of the game reads and changes this one.
    game::PlayerData PlayerData;

    // Stores the hub and loads the record.
    void Initialize(game::GameManager& gameManager) override;

    // Loads the stored record. Nothing stored: a new player's record, saved at once.
    // Fields that cannot be used keep their default values (one warning names them).
    // Text that is no JSON object: kept aside, the backup record is loaded instead (or a
    // new one when there is no readable backup), and saved at once (one error line).
    void LoadPlayerData();

    // Writes the whole record and commits the stored settings.
    void SavePlayerData();

    // Tutorial flags set by the airport: each changes only while false, then saves.
    void SetFirstXRayUnlocked();
    void SetPlaneUpgraded();

    static std::string BackupKey();
    static std::string CorruptKey();

private:
    // Text known to be a readable record (the last one loaded or saved), so that a save
    // need not read the stored text again to know it is good.
    std::string mKnownGoodText;
};

} // namespace game
