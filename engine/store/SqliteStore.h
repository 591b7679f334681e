#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteHandles.h"
#include "engine/store/StoreWriter.h"

namespace hexolo {

// What Open found. A damaged file is moved to MovedTo; the entries that could still be read from
// it (Kept) go into the new store, the rest (Dropped) stay only in the aside copy.
struct StoreOpenReport {
    bool Recovered = false;  // the file was damaged and set aside
    size_t Kept = 0;
    size_t Dropped = 0;
    bool WalDamaged = false;  // committed changes in the write-ahead log could not be read back
    std::filesystem::path MovedTo;
    std::string Message;
};

// The file backend: SQLite in WAL mode with synchronous=FULL, one transaction per write (or per
// batch), so a value is on disk when its setter (or the batch) returns. Reads come from an
// in-memory copy loaded at open. A write the disk refuses (full, locked by another process,
// failing) is kept in memory and retried off the caller's thread until it lands (StoreWriter);
// the player hears of it once through TakeNotices.
class SqliteStore : public KeyValueStore {
  public:
    // Returns nullptr (with the reason in the report and the log) when no store can be opened.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file,
                                             StoreOpenReport* report = nullptr);
    // Same, for secrets: the file and its journal are readable by the owner only (0600).
    static std::unique_ptr<SqliteStore> OpenPrivate(const std::filesystem::path& file,
                                                    StoreOpenReport* report = nullptr);

    bool HasKey(std::string_view key) const override { return cache_.HasKey(key); }
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    std::vector<int> GetIntArray(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override { Write(key, value); }
    void SetFloat(std::string_view key, float value) override { Write(key, value); }
    void SetString(std::string_view key, std::string_view value) override;
    void SetIntArray(std::string_view key, const std::vector<int>& values) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // One transaction (BEGIN IMMEDIATE ... COMMIT) around every write `writes` makes; a batch
    // inside a batch joins the outer one.
    void WriteBatch(const std::function<void()>& writes) override;
    std::vector<StoreNotice> TakeNotices() override;

    // Some changes are only in memory because the file refused them.
    bool WritesWaiting() const { return writer_->Waiting(); }
    // Waits until every change is in the file, or `patience` has passed; true when written.
    bool Flush(std::chrono::milliseconds patience) { return writer_->Flush(patience); }

    const std::filesystem::path& File() const { return file_; }

  private:
    SqliteStore(std::filesystem::path file, SqliteDatabase db);
    static std::unique_ptr<SqliteStore> OpenWithMode(const std::filesystem::path& file,
                                                     bool ownerOnly, StoreOpenReport& report);
    // nullptr on failure, with the reason and whether the file itself is damaged.
    static std::unique_ptr<SqliteStore> TryOpen(const std::filesystem::path& file, bool ownerOnly,
                                                std::string& problem, bool& damaged);
    // Sets the damaged file aside and opens a new store holding what could be read from it.
    static std::unique_ptr<SqliteStore> Recover(const std::filesystem::path& file, bool ownerOnly,
                                                const std::string& problem,
                                                StoreOpenReport& report);

    int Load(std::string& error);  // an SQLite result code
    void Write(std::string_view key, StoreValue value);
    void Submit(StoreChanges changes);
    void Notify(StoreNotice notice);

    std::filesystem::path file_;
    MemoryStore cache_;
    SqliteDatabase db_;  // declared before the writer so it is closed after it
    std::unique_ptr<StoreWriter> writer_;
    bool inBatch_ = false;
    StoreChanges batch_;
    std::mutex noticesMutex_;  // the writer's thread adds CannotSave
    std::vector<StoreNotice> notices_;
};

}  // namespace hexolo
