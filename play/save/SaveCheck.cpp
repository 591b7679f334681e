/*
 * Hashes the board and tray texts into one number, stores it under a fixed key, and hashes the
 * texts again later to compare.
 */
#include "play/save/SaveCheck.h"

#include "engine/store/KeyValueStore.h"

namespace hexolo {

int32_t SaveCheck::Of(std::string_view board, std::string_view tray) {
    uint32_t hash = 2166136261u;
    const auto add = [&hash](std::string_view text) {
        for (const char c : text) {
            hash ^= static_cast<unsigned char>(c);
            hash *= 16777619u;
        }
    };
    add(board);
    // Marks where the board ends, so a character moved from one text to the other changes the
    // hashed sequence.
    add("\n");
    add(tray);
    return static_cast<int32_t>(hash);
}

void SaveCheck::Write(KeyValueStore& store, std::string_view board, std::string_view tray) {
    store.SetInt(Key, Of(board, tray));
}

bool SaveCheck::Matches(const KeyValueStore& store, std::string_view board, std::string_view tray) {
    if (!store.HasKey(Key)) return true;
    return store.GetInt(Key) == Of(board, tray);
}

}  // namespace hexolo
