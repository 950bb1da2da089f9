#pragma once
#include "engine/core/Ref.h"

namespace game {

class GameManager;
class JsonConverter;
struct PlayerData;

// The player record as the managers that change it see it: the scene's JSON store, kept
// from the hub at Initialize. Every change goes through Change, which edits the record and
// then saves it. Without a store there is no record, and nothing is changed or saved.
class SavedRecord {
public:
    // Keeps the hub's JSON store; true when the scene has one.
    bool Keep(const game::GameManager& hub);

    // The live record; nullptr without a store.
    game::PlayerData* Get() const;
    // Writes the record through the store; does nothing without one.
    void Save() const;

    // Applies change to the record, then saves it; false (and nothing done) without one.
    template <class Edit>
    bool Change(Edit&& change) const {
        game::PlayerData* record = Get();
        if (!record) return false;
        change(*record);
        Save();
        return true;
    }

private:
    engine::Ref<game::JsonConverter> mStore;
};

} // namespace game
