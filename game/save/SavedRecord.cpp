/*
 * Looks the store up on every call and returns the address of the store's own record, so edits
 * made through Get reach what Save writes. Until Keep has found a store, both do nothing.
 */
#include "game/save/SavedRecord.h"

#include "game/core/GameManager.h"
#include "game/save/JsonConverter.h"

namespace game {

bool SavedRecord::Keep(const game::GameManager& hub) {
    mStore = hub.JsonConverter;
    return static_cast<bool>(mStore);
}

game::PlayerData* SavedRecord::Get() const {
    game::JsonConverter* store = mStore.Get();
    return store ? &store->PlayerData : nullptr;
}

void SavedRecord::Save() const {
    if (game::JsonConverter* store = mStore.Get()) store->SavePlayerData();
}

} // namespace game
