#pragma once

#include <sqlite3.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "engine/store/SqliteHandles.h"
#include "engine/store/StoreValue.h"

namespace hexolo {

// What a write (or a batch of them) changes: every key's new value, or none for a removal, after
// an optional removal of every entry.
struct StoreChanges {
    bool DeleteAll = false;
    std::map<std::string, std::optional<StoreValue>, std::less<>> Keys;

    bool Empty() const { return !DeleteAll && Keys.empty(); }
    // Later changes win: a removal of everything drops what came before it.
    void Merge(const StoreChanges& later);
};

// Writes changes to the store's SQLite file, each in one transaction. A change the disk takes is
// on disk when Submit returns. One it refuses (a full disk, another process holding the lock, an
// I/O error) stays in memory, merged with every later change, and a thread of its own retries
// until the file takes it: the caller never waits for a lock or for the retries.
class StoreWriter {
  public:
    static constexpr std::chrono::milliseconds FirstRetry{50};
    static constexpr std::chrono::milliseconds LongestRetry{2000};
    // On close, how long a last attempt may wait for another process's lock.
    static constexpr int CloseBusyTimeoutMs = 2000;

    // `db` stays open for the writer's life; `name` names the file in log lines.
    StoreWriter(sqlite3* db, std::string name);
    // Waits for a retry in progress, tries once more to write what waits, then logs anything
    // that could not be written.
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    bool Prepare(std::string& error);
    void Submit(const StoreChanges& changes);
    // Changes that are only in memory because the file refused them.
    bool Waiting() const;
    // Blocks until nothing waits or `patience` has passed (tests, shutdown); true when written.
    bool Flush(std::chrono::milliseconds patience);
    // Called once, on the writing thread, the first time the file refuses a change.
    std::function<void()> OnFirstRefusal;

  private:
    struct Pending {
        StoreChanges Changes;
        std::map<std::string, uint64_t, std::less<>> Versions;  // when each key last changed
        uint64_t DeleteAllVersion = 0;
        uint64_t Clock = 0;

        void Add(const StoreChanges& changes);
        // Drops what did not change since `version`, which has been written.
        void Written(uint64_t version);
    };

    // One transaction; an SQLite result code. The caller holds dbMutex_.
    int Commit(const StoreChanges& changes);
    int Step(sqlite3_stmt* statement);
    void Refused(int rc, const char* when);
    void StartRetrying();  // with queueMutex_ held
    void Retry();

    sqlite3* db_;
    std::string name_;
    SqliteStatement upsert_;
    SqliteStatement delete_;
    SqliteStatement deleteAll_;

    mutable std::mutex queueMutex_;  // pending_, retrying_, stop_, refusedOnce_
    std::mutex dbMutex_;             // the connection
    std::condition_variable wake_;   // stop_ set, or pending_ emptied
    Pending pending_;
    bool retrying_ = false;
    bool stop_ = false;
    bool refusedOnce_ = false;
    std::thread retrier_;
};

}  // namespace hexolo
