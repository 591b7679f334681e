/*
 * Submit tries the file directly when nothing is waiting; a change that is refused, or that finds
 * the connection in use, goes into pending_, and Retry writes it from its own thread. Retry
 * commits a snapshot without holding queueMutex_, so callers can keep adding meanwhile, and
 * version numbers then tell which entries that snapshot covered. Prepare must succeed before the
 * first Submit, because Commit runs the statements it creates.
 */
#include "engine/store/StoreWriter.h"

#include <algorithm>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/store/StoreRows.h"

namespace hexolo {

void StoreChanges::Merge(const StoreChanges& later) {
    if (later.DeleteAll) {
        DeleteAll = true;
        Keys.clear();
    }
    // Applied after the clear, so keys set along with a removal survive it: {a=1} merged with
    // {DeleteAll, b=2} leaves DeleteAll and b=2.
    for (const auto& [key, value] : later.Keys) Keys.insert_or_assign(key, value);
}

void StoreWriter::Pending::Add(const StoreChanges& changes) {
    // All keys of one call share this number. Versions and Changes.Keys must hold the same keys,
    // since Written walks one to erase from the other.
    ++Clock;
    if (changes.DeleteAll) {
        Changes.DeleteAll = true;
        Changes.Keys.clear();
        Versions.clear();
        DeleteAllVersion = Clock;
    }
    for (const auto& [key, value] : changes.Keys) {
        Changes.Keys.insert_or_assign(key, value);
        Versions.insert_or_assign(key, Clock);
    }
}

// If version 4 was written, a key stamped 3 is dropped, while one changed again at 5 stays for the
// next round.
void StoreWriter::Pending::Written(uint64_t version) {
    if (Changes.DeleteAll && DeleteAllVersion <= version) Changes.DeleteAll = false;
    for (auto it = Versions.begin(); it != Versions.end();) {
        if (it->second > version) {
            ++it;
            continue;
        }
        Changes.Keys.erase(it->first);
        it = Versions.erase(it);
    }
}

StoreWriter::StoreWriter(sqlite3* db, std::string name) : db_(db), name_(std::move(name)) {
    // Nothing on the caller's thread waits for another process's lock: a busy file is a refusal.
    sqlite3_busy_timeout(db_, 0);
}

StoreWriter::~StoreWriter() {
    {
        std::lock_guard queue(queueMutex_);
        // Set under the mutex so Retry cannot miss it between testing stop_ and going to sleep.
        stop_ = true;
    }
    wake_.notify_all();
    // Once the thread has ended, pending_ and the connection are used below without locks. No
    // other thread may still be calling in.
    if (retrier_.joinable()) retrier_.join();
    if (pending_.Changes.Empty()) return;
    // The app is closing, not drawing: the last attempt may wait a little for a lock.
    sqlite3_busy_timeout(db_, CloseBusyTimeoutMs);
    const size_t count = pending_.Changes.Keys.size();
    if (Commit(pending_.Changes) == SQLITE_OK) {
        Log::Info("store " + name_ + ": the changes kept in memory were written on closing");
    } else {
        Log::Error("store " + name_ + ": closing with " + std::to_string(count) +
                   " change(s) the file refused: " + sqlite3_errmsg(db_) + "; they are lost");
    }
}

bool StoreWriter::Prepare(std::string& error) {
    // ON CONFLICT (key) only prepares if the table has a unique constraint on key.
    const std::pair<SqliteStatement*, const char*> statements[] = {
        {&upsert_,
         "INSERT INTO entries (key, type, value) VALUES (?1, ?2, ?3) "
         "ON CONFLICT (key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&delete_, "DELETE FROM entries WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM entries"},
    };
    for (const auto& [statement, sql] : statements) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement->reset(raw);
        if (rc != SQLITE_OK) {
            error = std::string("preparing: ") + sqlite3_errmsg(db_);
            return false;
        }
    }
    return true;
}

int StoreWriter::Step(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    // The reset ends the statement's hold on the file and makes it reusable. Clearing the bindings
    // drops pointers to memory the caller is about to free.
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

int StoreWriter::Commit(const StoreChanges& changes) {
    // A lone key needs no BEGIN, as a single statement is its own transaction.
    const bool single = !changes.DeleteAll && changes.Keys.size() == 1;
    // IMMEDIATE takes the write lock at once, so a busy file shows up before any row is touched.
    int rc = single ? SQLITE_OK : sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    // Must precede the keys, or it would remove the rows just written.
    if (changes.DeleteAll) rc = Step(deleteAll_.get());
    for (const auto& [key, value] : changes.Keys) {
        if (rc != SQLITE_OK) break;
        // Lives until the end of this pass, so an array's encoding is still there when Step runs.
        std::string bytes;
        if (value) {
            StoreRows::Bind(upsert_.get(), key, *value, bytes);
            rc = Step(upsert_.get());
        } else {
            StoreRows::BindText(delete_.get(), 1, key);
            rc = Step(delete_.get());
        }
    }
    if (single) return rc;
    if (rc == SQLITE_OK) rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    // SQLite rolls back by itself after some errors, and autocommit is then on again. A busy
    // COMMIT leaves the transaction open, and the next BEGIN would fail.
    if (rc != SQLITE_OK && sqlite3_get_autocommit(db_) == 0)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return rc;
}

// Values are never part of a message: the credential store writes through here too.
void StoreWriter::Refused(int rc, const char* when) {
    Log::Error("store " + name_ + ": " + when + ": " + sqlite3_errstr(rc) +
               "; the change is kept in memory and written when the file takes it");
    if (std::exchange(refusedOnce_, true)) return;
    // Submit calls this with queueMutex_ held, so the callback must not call Submit, Waiting or
    // Flush.
    if (OnFirstRefusal) OnFirstRefusal();
}

void StoreWriter::Submit(const StoreChanges& changes) {
    if (changes.Empty()) return;
    std::unique_lock queue(queueMutex_);
    // With older changes waiting, a direct write could later be overwritten by a stale value for
    // the same key.
    if (!retrying_ && pending_.Changes.Empty()) {
        // Nothing waits, so this change goes straight to the file; the retrier is not running.
        std::unique_lock db(dbMutex_, std::try_to_lock);
        // If the connection is in use, the change is queued instead of making the caller wait.
        if (db.owns_lock()) {
            queue.unlock();
            const int rc = Commit(changes);
            db.unlock();
            if (rc == SQLITE_OK) return;
            queue.lock();
            Refused(rc, "cannot write");
        }
    }
    pending_.Add(changes);
    StartRetrying();
}

void StoreWriter::StartRetrying() {
    if (retrying_ || stop_) return;
    // Assigning over a joinable thread would terminate the program. The join is short: retrying_
    // is cleared as Retry's last act under the mutex held here.
    if (retrier_.joinable()) retrier_.join();  // a finished one
    retrying_ = true;
    retrier_ = std::thread(&StoreWriter::Retry, this);
}

void StoreWriter::Retry() {
    std::chrono::milliseconds delay = FirstRetry;
    std::unique_lock queue(queueMutex_);
    while (!stop_ && !pending_.Changes.Empty()) {
        if (wake_.wait_for(queue, delay, [this] { return stop_; })) break;
        // Copied under the same lock as the clock, so the version describes exactly this snapshot.
        const StoreChanges snapshot = pending_.Changes;
        const uint64_t version = pending_.Clock;
        queue.unlock();
        int rc = SQLITE_OK;
        {
            std::lock_guard db(dbMutex_);
            rc = Commit(snapshot);
        }
        queue.lock();
        if (rc != SQLITE_OK) {
            delay = std::min(delay * 2, LongestRetry);
            continue;
        }
        pending_.Written(version);
        delay = std::chrono::milliseconds(0);
        if (pending_.Changes.Empty())
            Log::Info("store " + name_ + ": the changes kept in memory are written");
    }
    // Cleared under the lock that covered the loop's last test, so a new change is either seen by
    // the loop or starts a new thread.
    retrying_ = false;
    wake_.notify_all();
}

bool StoreWriter::Waiting() const {
    std::lock_guard queue(queueMutex_);
    return !pending_.Changes.Empty();
}

bool StoreWriter::Flush(std::chrono::milliseconds patience) {
    std::unique_lock queue(queueMutex_);
    // Also waits for retrying_ to clear, which Retry does just before its final notification.
    return wake_.wait_for(queue, patience,
                          [this] { return pending_.Changes.Empty() && !retrying_; });
}

}  // namespace hexolo
