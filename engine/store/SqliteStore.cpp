/*
 * Keeps a full copy of the entries in cache_ for reading and sends each change on to a StoreWriter
 * for the file. Opening runs the checks, loads the cache and configures the connection; a damaged
 * file goes through Recover, which sets it aside and fills a fresh store. A setter updates cache_
 * first and then calls Submit, which hands the change to the writer or gathers it in batch_ while
 * WriteBatch runs. Only notices_ has a mutex; cache_ and batch_ have none, so reads and writes
 * need to stay on one thread.
 */
#include "engine/store/SqliteStore.h"

#include <optional>
#include <utility>

#include "engine/platform/Log.h"
#include "engine/store/SqliteFile.h"
#include "engine/store/StoreRows.h"
#include "engine/store/WalCheck.h"

namespace hexolo {

namespace {

using SqliteFile::Outcome;
using SqliteFile::Problem;

// A damaged write-ahead log loses its last changes when SQLite opens the file: keep a copy of it
// and say so before that happens.
void LookAtWal(const std::filesystem::path& file, StoreOpenReport& report) {
    const std::filesystem::path wal = file.string() + "-wal";
    const WalCheck check = WalCheck::Inspect(wal);
    if (!check.Damaged) return;
    report.WalDamaged = true;
    // A failed copy gives an empty path and only shortens the message; opening goes on either way.
    const std::filesystem::path copy = SqliteFile::CopyDamagedWal(wal);
    Log::Error("store " + file.string() + ": " + check.Reason +
               (copy.empty() ? "" : "; a copy of the log is in " + copy.string()));
}

}  // namespace

SqliteStore::SqliteStore(std::filesystem::path file, SqliteDatabase db)
    : file_(std::move(file)), db_(std::move(db)) {}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file,
                                               StoreOpenReport* report) {
    // Stands in when the caller wants no report, so the steps below can fill one in without null
    // checks.
    StoreOpenReport local;
    return OpenWithMode(file, false, report != nullptr ? *report : local);
}

std::unique_ptr<SqliteStore> SqliteStore::OpenPrivate(const std::filesystem::path& file,
                                                      StoreOpenReport* report) {
    StoreOpenReport local;
    return OpenWithMode(file, true, report != nullptr ? *report : local);
}

// The order matters: an emptied file must be caught before TryOpen takes it for a new one, and the
// log must be looked at before SQLite reads it. Only damage leads to Recover. Another failure,
// such as a lock or missing rights, says nothing against the data, so the file stays where it is
// and the result is nullptr.
std::unique_ptr<SqliteStore> SqliteStore::OpenWithMode(const std::filesystem::path& file,
                                                       bool ownerOnly, StoreOpenReport& report) {
    report = {};
    // A file emptied to no bytes would open as a new store and lose everything without a word.
    if (SqliteFile::IsEmptied(file)) return Recover(file, ownerOnly, "the file is empty", report);
    LookAtWal(file, report);

    std::string problem;
    bool damaged = false;
    if (auto store = TryOpen(file, ownerOnly, problem, damaged)) {
        if (report.WalDamaged) store->Notify(StoreNotice::RecentChangesLost);
        return store;
    }
    if (damaged) return Recover(file, ownerOnly, problem, report);
    report.Message = "cannot open store " + file.string() + ": " + problem;
    Log::Error(report.Message);
    return nullptr;
}

std::unique_ptr<SqliteStore> SqliteStore::Recover(const std::filesystem::path& file, bool ownerOnly,
                                                  const std::string& problem,
                                                  StoreOpenReport& report) {
    const std::string name = file.string();
    std::string moveError;
    // Nothing is opened under the old name until this succeeds, because TryOpen would meet the
    // same damaged file again.
    if (!SqliteFile::MoveAside(file, report.MovedTo, moveError)) {
        report.Message = "store " + name + " is damaged (" + problem +
                         ") and cannot be moved aside: " + moveError;
        Log::Error(report.Message);
        return nullptr;
    }
    MemoryStore salvaged;
    // The return value is not needed: when the layout is unknown, salvaged stays empty and Kept
    // stays 0, which leads to the Reset notice below.
    SqliteFile::Salvage(report.MovedTo, salvaged, report.Kept, report.Dropped);

    std::string freshProblem;
    bool damaged = false;
    // Calls TryOpen and not OpenWithMode, so trouble with the new file ends here instead of
    // starting another recovery.
    auto fresh = TryOpen(file, ownerOnly, freshProblem, damaged);
    if (fresh == nullptr) {
        report.Message = "store " + name + " was damaged (" + problem + ") and moved to " +
                         report.MovedTo.string() +
                         ", but a new store cannot be opened: " + freshProblem;
        Log::Error(report.Message);
        return nullptr;
    }
    report.Recovered = true;
    // What could be read goes back in one transaction; the aside copy keeps the rest.
    fresh->WriteBatch([&] {
        // Write fills the cache of the new store as well, so it needs no second load.
        salvaged.ForEach(
            [&](const std::string& key, const StoreValue& value) { fresh->Write(key, value); });
    });
    report.Message = "store " + name + " was damaged (" + problem + "); moved to " +
                     report.MovedTo.string() + "; " + std::to_string(report.Kept) +
                     " entries read back, " + std::to_string(report.Dropped) +
                     " unreadable ones left in the aside copy";
    Log::Error(report.Message);
    // Kept 12 and Dropped 3 gives Repaired; Kept 0 gives Reset, even if some rows were dropped.
    fresh->Notify(report.Kept > 0 ? StoreNotice::Repaired : StoreNotice::Reset);
    return fresh;
}

std::unique_ptr<SqliteStore> SqliteStore::TryOpen(const std::filesystem::path& file, bool ownerOnly,
                                                  std::string& problem, bool& damaged) {
    SqliteDatabase db;
    bool isNew = false;
    // The steps run as check, load, configure, prepare, and each runs only if the ones before it
    // succeeded. Loading before Configure means that damage found among the rows still leaves the
    // log untouched for the aside copy.
    Problem step = SqliteFile::OpenAndCheck(file, ownerOnly, db, isNew);
    std::unique_ptr<SqliteStore> store;
    if (step.Result == Outcome::Ok) {
        store.reset(new SqliteStore(file, std::move(db)));
        // A new database has no entries table until Configure creates it, so there is nothing to
        // load.
        if (!isNew) {
            const int rc = store->Load(step.Message);
            if (rc != SQLITE_OK) step.Result = SqliteFile::Classify(rc);
        }
    }
    if (step.Result == Outcome::Ok) step = SqliteFile::Configure(store->db_.get(), file, isNew);
    if (step.Result == Outcome::Ok) {
        store->writer_ = std::make_unique<StoreWriter>(store->db_.get(), file.string());
        // Counts as Failed and not Damaged, so a writer that cannot start does not get the file
        // moved aside.
        if (!store->writer_->Prepare(step.Message)) step.Result = Outcome::Failed;
    }
    damaged = step.Result == Outcome::Damaged;
    problem = step.Message;
    if (step.Result != Outcome::Ok) return nullptr;
    // Captures the address of the object itself, which stays the same when the unique_ptr is moved
    // to the caller.
    store->writer_->OnFirstRefusal = [raw = store.get()] { raw->Notify(StoreNotice::CannotSave); };
    return store;
}

int SqliteStore::Load(std::string& error) {
    sqlite3_stmt* raw = nullptr;
    int rc =
        sqlite3_prepare_v2(db_.get(), "SELECT key, type, value FROM entries", -1, &raw, nullptr);
    const SqliteStatement select(raw);
    while (rc == SQLITE_OK && (rc = sqlite3_step(raw)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(raw, 0));
        const std::string key(text != nullptr ? text : "",
                              static_cast<size_t>(sqlite3_column_bytes(raw, 0)));
        // A row that does not decode is logged and skipped without failing the open; its key then
        // reads as absent.
        if (std::optional<StoreValue> value = StoreRows::Decode(raw)) {
            cache_.Put(key, std::move(*value));
        } else {
            Log::Error("store " + file_.string() + ": skipping unreadable entry '" + key + "'");
        }
        rc = SQLITE_OK;
    }
    // Anything but SQLITE_DONE means the rows broke off early. The code goes back to TryOpen,
    // which has Classify decide between damage and another failure.
    if (rc != SQLITE_DONE) {
        error = "loading: " + std::string(sqlite3_errmsg(db_.get()));
        return rc;
    }
    return SQLITE_OK;
}

// Like the other getters, reads the cache, so a value is visible as soon as it is set, even inside
// a batch or while the file refuses writes.
int SqliteStore::GetInt(std::string_view key, int defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}

float SqliteStore::GetFloat(std::string_view key, float defaultValue) const {
    return cache_.GetFloat(key, defaultValue);
}

std::string SqliteStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return cache_.GetString(key, defaultValue);
}

std::vector<int> SqliteStore::GetIntArray(std::string_view key) const {
    return cache_.GetIntArray(key);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    Write(key, std::string(value));
}

void SqliteStore::SetIntArray(std::string_view key, const std::vector<int>& values) {
    Write(key, values);
}

// While a batch runs, changes are merged into batch_ and reach the writer together when the batch
// ends; otherwise each goes to the writer at once.
void SqliteStore::Submit(StoreChanges changes) {
    if (inBatch_) {
        batch_.Merge(changes);
        return;
    }
    writer_->Submit(changes);
}

void SqliteStore::Write(std::string_view key, StoreValue value) {
    // The cache gets a copy, because the value itself is moved into the change below.
    cache_.Put(key, value);
    StoreChanges change;
    change.Keys.emplace(std::string(key), std::move(value));
    Submit(std::move(change));
}

void SqliteStore::DeleteKey(std::string_view key) {
    cache_.DeleteKey(key);
    StoreChanges change;
    // An empty optional marks the key as deleted, where Write stores a value.
    change.Keys.emplace(std::string(key), std::nullopt);
    Submit(std::move(change));
}

void SqliteStore::DeleteAll() {
    cache_.DeleteAll();
    StoreChanges change;
    // A flag covers the whole table; a list of the cached keys would miss rows that Load skipped.
    change.DeleteAll = true;
    Submit(std::move(change));
}

void SqliteStore::WriteBatch(const std::function<void()>& writes) {
    // The outer call will submit, so an inner batch only adds its changes. Submitting here would
    // split the outer transaction.
    if (inBatch_) {
        writes();
        return;
    }
    inBatch_ = true;
    // What ran before a throw is in the in-memory copy too, so it is written, not dropped.
    struct Finish {
        SqliteStore& store;
        // Runs on a normal return and on a throw alike: if writes sets two keys and then throws,
        // both are submitted before the exception reaches the caller. Clearing inBatch_ lets later
        // setters go to the writer directly, and exchange leaves batch_ empty for the next batch.
        ~Finish() {
            store.inBatch_ = false;
            store.writer_->Submit(std::exchange(store.batch_, {}));
        }
    } finish{*this};
    writes();
}

void SqliteStore::Notify(StoreNotice notice) {
    std::lock_guard lock(noticesMutex_);
    notices_.push_back(notice);
}

std::vector<StoreNotice> SqliteStore::TakeNotices() {
    std::lock_guard lock(noticesMutex_);
    // Takes the list and empties it under one lock, so each notice is handed out once, and one
    // added meanwhile waits for the next call.
    return std::exchange(notices_, {});
}

}  // namespace hexolo
