#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace hexolo {

// What a look at a write-ahead log, before SQLite opens its database, found. SQLite replays a log
// only up to its first frame that fails the checksum, and drops the rest without a word; a
// commit of the log's own generation after that frame means committed changes are lost.
// A log that merely ends in a half-written transaction (a kill while it was written) lost
// nothing that was committed, and frames of an earlier generation are left-overs by design.
struct WalCheck {
    bool Damaged = false;
    int64_t LostCommits = 0;  // committed transactions SQLite will not replay
    std::string Reason;

    static WalCheck Inspect(const std::filesystem::path& wal);
};

}  // namespace hexolo
